/*
 * Computes the reduced size once in ShrunkSize, which both the in-place and the copying function
 * use, so they agree on the result's dimensions.
 */
#include "tools/photos/photo_shrink.h"

#include "show/raster_resample.h"

#include <algorithm>

PhotoSize ShrunkSize(int32_t width, int32_t height, int32_t maxSide)
{
    const int64_t longer = std::max(width, height);
    if (longer <= maxSide) {
        return {width, height};
    }
    const auto scaled = [&](int64_t side) {
        // Adding half the divisor rounds to nearest: 1000 x 337 at 100 gives (33700 + 500) / 1000
        // = 34. A 10000 x 20 picture at 100 would get height 0, which is raised to 1. The product
        // is taken in 64 bits because it can exceed 32.
        return static_cast<int32_t>(std::max<int64_t>(1, (side * maxSide + longer / 2) / longer));
    };
    return {scaled(width), scaled(height)};
}

void ShrinkToMaxSide(Raster& picture, int32_t maxSide)
{
    const PhotoSize size = ShrunkSize(picture.width, picture.height, maxSide);
    picture.Resize(size.width, size.height);
}

std::unique_ptr<Raster> ShrunkCopy(const Raster& picture, int32_t maxSide)
{
    const PhotoSize size = ShrunkSize(picture.width, picture.height, maxSide);
    if (size.width == picture.width && size.height == picture.height) {
        return std::make_unique<Raster>(picture);
    }
    auto shrunk = std::make_unique<Raster>(size.width, size.height);
    const ResampleSource source{picture.pixels.get(), picture.width, picture.height, picture.stride};
    // A very thin picture can keep its short side: 1000 x 1 at 100 becomes 100 x 1, which goes to
    // the bilinear branch.
    if (size.width < picture.width && size.height < picture.height) {
        ShrinkByAreaAveraging(source, *shrunk);
    } else {
        ResampleBilinear(source, *shrunk);
    }
    return shrunk;
}
