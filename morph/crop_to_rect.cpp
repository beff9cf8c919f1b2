/*
 * Cuts a picture down to a rectangle given as fractions, first turning it into whole pixels and
 * then copying the kept rows into a newly allocated buffer.
 */
#include "morph/crop_to_rect.h"

#include <cstring>
#include <memory>
#include <utility>

namespace {

// size x fraction truncated toward zero, limited to low..high.
int32_t ScaledWithin(int32_t size, float fraction, int32_t low, int32_t high)
{
    const float value = static_cast<float>(size) * fraction;
    // The negated test also sends NaN to low.
    if (!(value > static_cast<float>(low))) {
        return low;
    }
    if (value >= static_cast<float>(high)) {
        return high;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

CroppedPart CroppedPartOf(int32_t width, int32_t height, const CropRect& rect)
{
    const int32_t x0 = ScaledWithin(width, rect.left, 0, width - 1);
    const int32_t y0 = ScaledWithin(height, rect.top, 0, height - 1);
    // In a picture 200 wide, left 0.75 and width 0.5 give x0 = 150 and 100 columns, limited to the
    // 50 that remain.
    return {x0, y0, ScaledWithin(width, rect.width, 1, width - x0), ScaledWithin(height, rect.height, 1, height - y0)};
}

void CropToRect(Raster& raster, const CropRect& rect)
{
    const int32_t width = raster.width;
    const int32_t height = raster.height;
    const CroppedPart part = CroppedPartOf(width, height, rect);
    if (part.width == width && part.height == height) {
        return;  // the whole picture: nothing to cut
    }

    const std::unique_ptr<uint8_t[]> old = std::move(raster.pixels);
    const int32_t oldStride = raster.stride;
    raster.Allocate(part.width, part.height);
    for (int32_t y = 0; y < part.height; ++y) {
        // Rows are stored bottom-up: with height 10 and y0 = 2, the first kept row is stored row
        // 7.
        const uint8_t* from = old.get() + static_cast<ptrdiff_t>(height - (part.y0 + y) - 1) * oldStride + part.x0 * 3;
        std::memcpy(raster.PixelAddress(0, y), from, static_cast<size_t>(part.width) * 3);
    }
}
