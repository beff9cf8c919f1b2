#pragma once

#include "show/raster_resample.h"

// The resamplers of Raster::Resize written step by step from their
// definitions; the tests compare the real ones with them.
void ReferenceShrinkByAreaAveraging(const ResampleSource& source, Raster& target);
void ReferenceResampleBilinear(const ResampleSource& source, Raster& target);

// Raster::Resize with the reference resamplers.
void ReferenceResize(Raster& raster, int32_t newWidth, int32_t newHeight);
