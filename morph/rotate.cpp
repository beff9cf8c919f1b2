/*
 * Rotates by walking the output pixels and looking up for each the source pixel that lands there,
 * so the result has no holes.
 */
#include "morph/rotate.h"

#include <cmath>
#include <cstring>

void Rotate(Raster& raster, int32_t degrees)
{
    if (degrees == 0) {
        return;
    }
    // The angle is negated because the loop maps output back to source. For 90 degrees, sn is
    // -65536 and cs 0, so output row y reads source column cx + y - cy. Widening to 64 bits keeps
    // the subtraction from overflowing.
    const double theta = static_cast<double>(360 - static_cast<int64_t>(degrees)) * 0.01745329252;
    const int64_t sn = static_cast<int64_t>(std::sin(theta) * 65536);
    const int64_t cs = static_cast<int64_t>(std::cos(theta) * 65536);
    const int32_t width = raster.width;
    const int32_t height = raster.height;
    const int64_t cx = width / 2;
    const int64_t cy = height / 2;

    // Pixels are overwritten while others still need their old values, so reading goes through a
    // copy.
    const Raster source(raster);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* out = raster.PixelAddress(0, y);
        // Numerators of the source position at x = 0, stepped by cs and sn.
        int64_t numeratorX = -cx * cs - (y - cy) * sn;
        int64_t numeratorY = -cx * sn + (y - cy) * cs;
        for (int32_t x = 0; x < width; ++x, out += 3, numeratorX += cs, numeratorY += sn) {
            const int64_t sx = numeratorX / 65536 + cx;
            const int64_t sy = numeratorY / 65536 + cy;
            if (sx >= 0 && sx < width && sy >= 0 && sy < height) {
                std::memcpy(out, source.PixelAddress(static_cast<int32_t>(sx), static_cast<int32_t>(sy)), 3);
            } else {
                out[0] = out[1] = out[2] = 255;
            }
        }
    }
}
