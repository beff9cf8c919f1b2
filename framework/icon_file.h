#pragma once

#include "framework/wnd_class.h"

#include <cstddef>
#include <cstdint>

// Reads the largest image of an icon (.ico) or cursor (.cur) file into
// top-down ARGB pixels; false when the data is not such a file.
bool ReadIconFile(const uint8_t* data, size_t size, IconObject* image, POINT* hotSpot);

// An icon resource of the program; null when it is missing or unreadable.
HICON LoadIconResource(UINT id);
