#pragma once

#include "tools/photos/decoded_photo.h"

#include <cstdint>
#include <string>

// Decodes the PNG file at the path, `fileBytes` long, in true colours:
// transparent pixels laid over black, 16-bit channels brought to 8 bits (as
// sRGB when the file says nothing of its gamma). Throws ToolError.
DecodedPhoto DecodePng(const std::string& path, uint64_t fileBytes);
