#pragma once

#include <cstdint>
#include <cstdio>

// The binary stream a payload is read from: the one place that knows the
// platform's open flags and its 64-bit file positions.

// Opens a regular file for reading in binary mode, without waiting (opening a
// pipe would wait for a writer), and sets length to its size. Returns nullptr
// with errno set otherwise; EINVAL for anything but a regular file.
FILE* OpenRegularFile(const char* path, int64_t& length);

// fseek and ftell with 64-bit positions; FilePosition gives -1 on failure.
bool SeekFile(FILE* stream, int64_t offset, int origin);
int64_t FilePosition(FILE* stream);
