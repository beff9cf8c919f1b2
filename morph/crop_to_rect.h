#pragma once

#include "show/raster.h"
#include "show/step_records.h"

#include <cstdint>

// The pixels of a picture that a crop rectangle keeps: columns x0 ..
// x0 + width - 1 and rows y0 .. y0 + height - 1, counted from the top.
struct CroppedPart {
    int32_t x0;
    int32_t y0;
    int32_t width;
    int32_t height;
};

// The part of a width x height picture that the rectangle (fractions of the
// width and height) covers, clamped into the picture and at least one pixel.
CroppedPart CroppedPartOf(int32_t width, int32_t height, const CropRect& rect);

// Replaces the picture by the part that the rectangle covers (CroppedPartOf).
void CropToRect(Raster& raster, const CropRect& rect);
