#pragma once

#include "show/morph_step.h"

#include <cstdint>

// The part of the picture that a pan-and-zoom step shows at frame f of
// `frames` (at least 2), in the unit square of the picture, y downward: the
// straight line from Crop A at the first frame to Crop B at the last.
struct PanZoomView {
    double left;
    double right;
    double top;
    double bottom;
};

PanZoomView PanZoomViewAt(const MorphStep& step, int32_t f, int32_t frames);
