#pragma once

#include <cstdint>
#include <functional>

// Calls use(bytes, size) with the whole content of the regular, non-empty file
// at path, held in memory for the call (mapped on POSIX systems, read on
// Windows). False, without calling use, when the file cannot be held so.
bool WithFileBytes(const char* path, const std::function<void(const uint8_t* bytes, int64_t size)>& use);
