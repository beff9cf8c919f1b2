#pragma once

#include "show/raster.h"

#include <cstdint>

// The old picture of a raster being resized.
struct ResampleSource {
    const uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t stride;
};

// Both resamplers walk rows in storage order (bottom row first) and fill the
// whole picture of `target`, which already has its new size.
void ShrinkByAreaAveraging(const ResampleSource& source, Raster& target);
void ResampleBilinear(const ResampleSource& source, Raster& target);
