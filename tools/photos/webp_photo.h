#pragma once

#include "tools/photos/decoded_photo.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes a still WebP file held in memory with libwebp, transparent pixels
// laid over black, with its EXIF chunk. An animated WebP is refused. Throws
// ToolError naming the path.
DecodedPhoto DecodeWebp(const PhotoLimits& limits, const uint8_t* data, size_t size);
