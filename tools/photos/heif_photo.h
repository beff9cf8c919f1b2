#pragma once

#include "tools/photos/decoded_photo.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the primary image of a HEIF file (HEIC from phones, AVIF) held in
// memory with libheif, turned upright by the file's own rotation and mirror,
// transparent pixels laid over black, with its EXIF block. Throws ToolError
// naming the path.
DecodedPhoto DecodeHeif(const PhotoLimits& limits, const uint8_t* data, size_t size);
