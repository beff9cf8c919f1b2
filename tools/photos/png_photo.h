#pragma once

#include "tools/photos/decoded_photo.h"

#include <cstdint>
#include <cstdio>

// Decodes the PNG file open at its start, `fileBytes` long, in true colours:
// transparent pixels laid over black, 16-bit channels brought to 8 bits (as
// sRGB when the file says nothing of its gamma). Throws ToolError.
DecodedPhoto DecodePng(const PhotoLimits& limits, FILE* file, uint64_t fileBytes);
