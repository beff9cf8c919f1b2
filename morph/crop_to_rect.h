#pragma once

#include "show/raster.h"
#include "show/step_records.h"

// Replaces the picture by the part that the rectangle (fractions of the
// width and height) covers. The rectangle is clamped into the picture and
// keeps at least one pixel.
void CropToRect(Raster& raster, const CropRect& rect);
