#include "morph/blur.h"

#include <algorithm>
#include <vector>

namespace {

// One pass. The sum of the pixel above, the pixel itself, the pixel to the
// right and the pixel below does not depend on the running result, so it is
// gathered for the whole row first; only adding the new left neighbour and
// the division run pixel after pixel.
void BlurPass(Raster& raster, std::vector<uint16_t>& partial)
{
    const int32_t rowBytes = raster.width * 3;
    for (int32_t y = 1; y < raster.height - 1; ++y) {
        const uint8_t* above = raster.PixelAddress(0, y - 1);
        uint8_t* row = raster.PixelAddress(0, y);
        const uint8_t* below = raster.PixelAddress(0, y + 1);
        for (int32_t i = 3; i < rowBytes - 3; ++i) {
            partial[i] = static_cast<uint16_t>(above[i] + row[i] + row[i + 3] + below[i]);
        }
        uint32_t left0 = row[0];
        uint32_t left1 = row[1];
        uint32_t left2 = row[2];
        for (int32_t i = 3; i < rowBytes - 3; i += 3) {
            left0 = (partial[i] + left0) / 5;
            left1 = (partial[i + 1] + left1) / 5;
            left2 = (partial[i + 2] + left2) / 5;
            row[i] = static_cast<uint8_t>(left0);
            row[i + 1] = static_cast<uint8_t>(left1);
            row[i + 2] = static_cast<uint8_t>(left2);
        }
    }
}

}  // namespace

void Blur(Raster& raster, int32_t passes)
{
    if (passes < 1 || raster.width < 3 || raster.height < 3) {
        return;
    }
    std::vector<uint16_t> partial(static_cast<size_t>(raster.width) * 3);
    for (int32_t pass = 0; pass < std::min(passes, 9); ++pass) {
        BlurPass(raster, partial);
    }
}
