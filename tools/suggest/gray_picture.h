#pragma once

#include "show/raster.h"

#include <cstdint>
#include <vector>

// A picture's brightness, one byte a pixel, rows top first: what the face
// detector and the feature matcher look at.
struct GrayPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

// The brightness of a blue-green-red raster, after shrinking it (area
// averaging) so that neither side exceeds `longestSide`; `scale` receives
// the factor from raster pixels to gray pixels (1 when not shrunk).
GrayPicture GrayOf(const Raster& raster, int32_t longestSide, double& scale);
