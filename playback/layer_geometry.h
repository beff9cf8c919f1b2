#pragma once

#include "show/overlay_surface.h"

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
