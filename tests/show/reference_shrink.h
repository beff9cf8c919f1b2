#pragma once

#include "show/raster_resample.h"

// The area-averaging shrink written step by step from its definition, one
// old pixel at a time; the tests compare the fast one with it.
void ReferenceShrinkByAreaAveraging(const ResampleSource& source, Raster& target);
