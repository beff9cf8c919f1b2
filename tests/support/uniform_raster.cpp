/*
 * Writes each pixel's three bytes through PixelAddress; with a width or height of zero the loops
 * write nothing.
 */
#include "tests/support/uniform_raster.h"

std::unique_ptr<Raster> UniformRaster(int32_t width, int32_t height, uint8_t blue, uint8_t green, uint8_t red)
{
    auto raster = std::make_unique<Raster>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = raster->PixelAddress(x, y);
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
    return raster;
}
