#pragma once

#include "show/raster.h"
#include "show/step_records.h"

// Rewrites `working` (the size of `source`) from `source` with every
// correction of the record: mirror, sharpen or blur, rotation, colours.
// Sharpness and the four colour values are clamped into 0..10.
void ApplyAdjustments(Raster& working, const Raster& source, const ImageAdjustments& adjustments);

// Whether ApplyAdjustments would leave the picture as it is: no mirror, no
// rotation, sharpness and the four colour values at 5 once clamped.
bool ChangesNothing(const ImageAdjustments& adjustments);
