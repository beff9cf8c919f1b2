/*
 * Works out canvas sizes as whole multiples of 16 x 9, or 9 x 16 when upright, so the aspect is
 * exact at any size. CoverWidth gives the crop widths in the form that CanvasForCrops takes, and
 * both need the same `upright`.
 */
#include "tools/folder_show/show_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// 16:9 in units of 120 pixels makes 1920 x 1080.
constexpr int32_t kLongUnits = 16;
constexpr int32_t kShortUnits = 9;
constexpr int32_t kLargestUnit = 120;

}  // namespace

CanvasSize CanvasForCrops(const std::vector<double>& cropWidths, bool upright)
{
    const int32_t unitsAcross = upright ? kShortUnits : kLongUnits;
    double narrowest = kLargestUnit * unitsAcross;
    for (double width : cropWidths) {
        narrowest = std::min(narrowest, width);
    }
    // Landscape crops of 1000 and 1700 give 1000 / 16 = 62.5, floored to 62, so the canvas is 992
    // x 558.
    const int32_t unit = std::max(1, static_cast<int32_t>(std::floor(narrowest / unitsAcross)));
    return upright ? CanvasSize{kShortUnits * unit, kLongUnits * unit}
                   : CanvasSize{kLongUnits * unit, kShortUnits * unit};
}

bool MostlyUpright(const std::vector<CanvasSize>& photoSizes)
{
    const auto upright = std::count_if(photoSizes.begin(), photoSizes.end(),
                                       [](const CanvasSize& size) { return size.height > size.width; });
    return static_cast<size_t>(upright) * 2 > photoSizes.size();
}

double CoverWidth(const CanvasSize& photo, bool upright)
{
    const double across = upright ? kShortUnits : kLongUnits;
    const double down = upright ? kLongUnits : kShortUnits;
    // For 4000 x 3000 this gives 4000 in landscape and 3000 * 9 / 16 = 1687.5 upright.
    return std::min<double>(photo.width, photo.height * across / down);
}
