#pragma once

#include "show/raster.h"

#include <cstdint>

// Changes the colours of every pixel in place. The arguments are percentages
// from -100 to 100 (0 = unchanged) for intensity, warmth, brightness and
// saturation; values beyond that range are clamped.
void AdjustColours(Raster& raster, int32_t intensity, int32_t warmth, int32_t brightness, int32_t saturation);
