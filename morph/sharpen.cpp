#include "morph/sharpen.h"

#include <algorithm>
#include <vector>

namespace {

// The divisor is a template argument so that the division compiles to a
// multiplication; it truncates toward zero like any integer division.
template <int32_t kDivisor>
void SharpenPass(Raster& raster, int32_t centreWeight)
{
    const int32_t rowBytes = raster.width * 3;
    std::vector<int32_t> partial(static_cast<size_t>(rowBytes));
    for (int32_t y = 1; y < raster.height - 1; ++y) {
        const uint8_t* above = raster.PixelAddress(0, y - 1);
        uint8_t* row = raster.PixelAddress(0, y);
        const uint8_t* below = raster.PixelAddress(0, y + 1);
        // Everything but the new left neighbour, for the whole row.
        for (int32_t i = 3; i < rowBytes - 3; ++i) {
            partial[i] = centreWeight * row[i] - above[i - 3] - above[i] - above[i + 3] - row[i + 3] - below[i - 3] -
                         below[i] - below[i + 3];
        }
        for (int32_t i = 3; i < rowBytes - 3; ++i) {
            row[i] = static_cast<uint8_t>(std::clamp((partial[i] - row[i - 3]) / kDivisor, 0, 255));
        }
    }
}

}  // namespace

void Sharpen(Raster& raster, int32_t strength)
{
    if (raster.width < 3 || raster.height < 3) {
        return;
    }
    const int32_t b = std::min(3 * std::clamp(strength, 1, 5) / 2, 7);
    const int32_t centreWeight = 18 - b;
    switch (10 - b) {
        case 9:
            SharpenPass<9>(raster, centreWeight);
            break;
        case 7:
            SharpenPass<7>(raster, centreWeight);
            break;
        case 6:
            SharpenPass<6>(raster, centreWeight);
            break;
        case 4:
            SharpenPass<4>(raster, centreWeight);
            break;
        default:
            SharpenPass<3>(raster, centreWeight);
            break;
    }
}
