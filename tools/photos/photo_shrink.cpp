#include "tools/photos/photo_shrink.h"

#include <algorithm>

PhotoSize ShrunkSize(int32_t width, int32_t height, int32_t maxSide)
{
    const int64_t longer = std::max(width, height);
    if (longer <= maxSide) {
        return {width, height};
    }
    const auto scaled = [&](int64_t side) {
        return static_cast<int32_t>(std::max<int64_t>(1, (side * maxSide + longer / 2) / longer));
    };
    return {scaled(width), scaled(height)};
}

void ShrinkToMaxSide(Raster& picture, int32_t maxSide)
{
    const PhotoSize size = ShrunkSize(picture.width, picture.height, maxSide);
    picture.Resize(size.width, size.height);
}
