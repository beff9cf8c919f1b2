#pragma once

#include "show/raster.h"

#include <cstdint>
#include <memory>

// The size of a width x height picture whose longer side is brought down to
// maxSide, the other in proportion (rounded to the nearest pixel, at least
// 1); the size itself when no side exceeds maxSide.
struct PhotoSize {
    int32_t width;
    int32_t height;
};
PhotoSize ShrunkSize(int32_t width, int32_t height, int32_t maxSide);

// Shrinks the picture to ShrunkSize with the programs' own resampling
// (Raster::Resize: area averaging when both sides shrink).
void ShrinkToMaxSide(Raster& picture, int32_t maxSide);

// A new picture of ShrunkSize resampled from `picture` as ShrinkToMaxSide
// would, leaving `picture` as it is.
std::unique_ptr<Raster> ShrunkCopy(const Raster& picture, int32_t maxSide);
