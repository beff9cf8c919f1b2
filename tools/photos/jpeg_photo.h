#pragma once

#include "tools/photos/decoded_photo.h"

#include <cstdio>
#include <string>

// Decodes the JPEG file open at its start, in true colours, with its EXIF
// block. CMYK and YCCK photos (as print software saves them; inverted as
// Adobe's programs write them when they say so) are converted to RGB.
// The size it claims is checked before decoding starts. Throws ToolError
// naming the path.
DecodedPhoto DecodeJpeg(const PhotoLimits& limits, FILE* file);
