#pragma once

#include "show/raster.h"

#include <cstdint>

// Softens the picture in place with `passes` passes (at most 9) of the
// five-point cross average. Each pass runs top-down, left to right, over the
// inner pixels and reads the pixels above and to the left as already
// softened. The outermost rows and columns never change.
void Blur(Raster& raster, int32_t passes);
