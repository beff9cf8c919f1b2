#pragma once

#include "show/surfaces/overlay_surface.h"

#include <algorithm>
#include <cstdint>

// A layer coordinate truncated toward zero. Values far outside any layer are
// held at +-2^30, so adding a bitmap's size never overflows; what is drawn
// does not change.
inline int32_t LayerCoordinate(double value)
{
    constexpr double kLimit = double(int32_t{1} << 30);
    return int32_t(std::clamp(value, -kLimit, kLimit));
}

// The layer's clip rectangle cut to the layer, so per-frame work never
// leaves the layer.
inline RECT ClipInsideLayer(const OverlaySurface& layer)
{
    return CRect(layer.clip).Intersection(RECT{0, 0, layer.width, layer.height});
}

// The layer over a view of width by height when a layer may be at most
// `edge` on a side: the view's own size when it fits, else the view shrunk
// evenly until it fits, so that the layer keeps the view's shape.
inline SIZE LayerSizeForView(int32_t width, int32_t height, int32_t edge)
{
    const int32_t longer = std::max(width, height);
    if (longer <= edge) {
        return SIZE{width, height};
    }
    return SIZE{std::max(int32_t(int64_t(width) * edge / longer), int32_t{1}),
                std::max(int32_t(int64_t(height) * edge / longer), int32_t{1})};
}
