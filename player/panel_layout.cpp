#include "player/panel_layout.h"

#include <algorithm>

FittedView FitCanvas(int32_t canvasWidth, int32_t canvasHeight, int32_t width, int32_t height)
{
    // The view area is (W - 30) x (H - 60); 10 pixels stay free on each side.
    // A squeezed panel has no room at all rather than a negative one.
    const int32_t availW = std::max((width - 30) - 20, 0);
    const int32_t availH = std::max((height - 60) - 20, 0);
    int64_t cx = std::max(canvasWidth, 0);
    int64_t cy = std::max(canvasHeight, 0);
    // Each division only happens with a divisor larger than a size >= 0.
    if (cx > availW) {
        cy = cy * availW / cx;
        cx = availW;
    }
    if (cy > availH) {
        cx = int64_t(std::max(canvasWidth, 0)) * availH / std::max(canvasHeight, 0);
        cy = availH;
    }
    FittedView view;
    view.cx = int32_t(cx);
    view.cy = int32_t(cy);
    view.x = (availW - view.cx) / 2 + 25;
    view.y = (availH - view.cy) / 2 + 25;
    return view;
}

FrameSize FrameSizeForCanvas(int32_t canvasWidth, int32_t canvasHeight)
{
    return FrameSize{std::max(canvasWidth + 180, kMinimumFrameWidth),
                     std::max(canvasHeight + 180, kMinimumFrameHeight)};
}
