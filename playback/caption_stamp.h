#pragma once

#include "base/win_types.h"
#include "show/surfaces/offscreen_surface.h"
#include "show/surfaces/overlay_surface.h"

#include <cstdint>

// Stamps a caption's text bitmap (coverage in its blue bytes) into the layer
// with its top-left corner at (x, y), inside the layer's clip rectangle, at
// an opacity in percent (0..100). A layer pixel takes the caption's colour
// only where the caption is more opaque than the pixel already is. Answers
// the rectangle of the layer it went over (empty when none).
RECT StampCaption(OverlaySurface& layer, const OffscreenSurface& text, int32_t x, int32_t y, int32_t opacityPercent,
                  COLORREF colour);
