#pragma once

#include "base/win_types.h"
#include "show/surfaces/overlay_surface.h"

#include <cstdint>
#include <vector>

// Columns [left, right) of the overlay layer.
struct LayerSpan {
    int32_t left = 0;
    int32_t right = 0;
    bool operator==(const LayerSpan&) const = default;
};

// The columns of the frame picture that hold non-transparent pixels, found
// once when the picture is composed: for each band of kBandRows layer rows,
// the columns of the band's rows and of the two rows on either side.
struct FrameBands {
    static constexpr int32_t kBandRows = 16;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::vector<LayerSpan>> bands;
};

FrameBands FindFrameBands(const OverlaySurface& frame);

// Disjoint rectangles of the layer outside which every layer pixel is
// transparent, and stays so when it is filtered: the frame picture's bands
// (when the layer holds the frame picture) and the rectangles that captions
// were stamped into, each widened by two pixels and cut to the layer. The
// whole layer when its clip rectangle does not cover it, since pixels
// outside the clip rectangle are not known.
std::vector<RECT> LayerRegions(const OverlaySurface& layer, const FrameBands* frame, const std::vector<RECT>& stamps);
