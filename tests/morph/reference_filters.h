#pragma once

#include "show/raster.h"

#include <cstdint>

// Straightforward pixel-by-pixel versions of the picture filters, written
// directly from their definitions; the tests compare the real ones with them.
void ReferenceBlur(Raster& raster, int32_t passes);
void ReferenceSharpen(Raster& raster, int32_t strength);
void ReferenceRotate(Raster& raster, int32_t degrees);
void ReferenceAdjustColours(Raster& raster, int32_t intensity, int32_t warmth, int32_t brightness, int32_t saturation);
