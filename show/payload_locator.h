#pragma once

#include <cstdint>

// Where the show payload of a file begins, or -1 when it holds none. Tried in
// order: a bare payload (the file starts with the header text); a program of
// this system, whose payload can only be at its recorded offset; a show
// executable of the original platform; the first header text in the file.
int64_t LocatePayload(const char* path);
