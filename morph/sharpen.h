#pragma once

#include "show/raster.h"

#include <cstdint>

// Sharpens the picture in place with one pass of a 3 x 3 kernel of strength
// 1..5: the centre weighed against its eight neighbours. The pass runs
// top-down, left to right, over the inner pixels and reads the pixels above
// and to the left as already sharpened. The outermost rows and columns never
// change.
void Sharpen(Raster& raster, int32_t strength);
