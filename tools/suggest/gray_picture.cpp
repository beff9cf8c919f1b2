/*
 * Turns a colour raster into the gray bytes the detector and matcher read, working on a shrunken
 * private copy when the raster is too large.
 */
#include "tools/suggest/gray_picture.h"

#include <algorithm>
#include <cmath>

GrayPicture GrayOf(const Raster& raster, int32_t longestSide, double& scale)
{
    const int32_t longest = std::max(raster.width, raster.height);
    std::unique_ptr<Raster> reduced;
    const Raster* source = &raster;
    scale = 1;
    if (longest > longestSide) {
        scale = static_cast<double>(longestSide) / longest;
        reduced = std::make_unique<Raster>(raster);
        reduced->Resize(std::max(1, static_cast<int32_t>(std::lround(raster.width * scale))),
                        std::max(1, static_cast<int32_t>(std::lround(raster.height * scale))));
        source = reduced.get();
        // Rounding to whole pixels shifts the factor, so it is taken again from the real width:
        // 333x1000 reduced to 500 gives 167 columns and 0.5015, not 0.5.
        scale = static_cast<double>(source->width) / raster.width;
    }
    GrayPicture gray;
    gray.width = source->width;
    gray.height = source->height;
    gray.pixels.resize(static_cast<size_t>(gray.width) * gray.height);
    for (int32_t y = 0; y < gray.height; ++y) {
        const uint8_t* pixel = source->PixelAddress(0, y);
        uint8_t* out = gray.pixels.data() + static_cast<size_t>(y) * gray.width;
        for (int32_t x = 0; x < gray.width; ++x, pixel += 3) {
            // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255.
            out[x] = static_cast<uint8_t>((114 * pixel[0] + 587 * pixel[1] + 299 * pixel[2] + 500) / 1000);
        }
    }
    return gray;
}
