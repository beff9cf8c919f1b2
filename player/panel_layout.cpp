/*
 * Turns a client size into pixel positions by plain arithmetic, with no state kept between calls.
 * LayOutPanel places the view frame, slider and label, while FitCanvas scales the picture for the
 * same view area, so both must subtract the same margins. FrameSizeForCanvas goes the other way,
 * from the canvas to a starting frame size.
 */
#include "player/panel_layout.h"

#include <algorithm>

using namespace panel_layout;

PanelGeometry LayOutPanel(int32_t width, int32_t height)
{
    // At 640 x 480 the view area is 610 x 420, the frame 621 x 431 and the slider 430 wide at y
    // 453. Nothing is clamped here, so a small panel gives negative extents.
    const int32_t viewWidth = width - kViewAreaMarginX;
    const int32_t viewHeight = height - kViewAreaMarginY;
    PanelGeometry g;
    g.width = width;
    g.height = height;
    g.frameX = g.frameY = kViewFrameOrigin;
    g.frameCx = viewWidth + kViewFrameOverhang;
    g.frameCy = viewHeight + kViewFrameOverhang;
    g.sliderX = kSliderLeft;
    g.sliderY = viewHeight + kSliderBelowViewArea;
    g.sliderCx = viewWidth - kSliderRightFromViewArea;
    g.sliderCy = kSliderHeight;
    g.labelX = viewWidth;
    g.labelY = viewHeight + kSliderBelowViewArea;
    return g;
}

// An 800 x 600 canvas in a 640 x 480 panel has 590 x 400 available: the width limit gives 590 x
// 442, then the height limit gives 533 x 400, placed at (53, 25).
FittedView FitCanvas(int32_t canvasWidth, int32_t canvasHeight, int32_t width, int32_t height)
{
    // A squeezed panel has no room at all rather than a negative one.
    const int32_t availW = std::max((width - kViewAreaMarginX) - 2 * kAnimationInset, 0);
    const int32_t availH = std::max((height - kViewAreaMarginY) - 2 * kAnimationInset, 0);
    int64_t cx = std::max(canvasWidth, 0);
    int64_t cy = std::max(canvasHeight, 0);
    // Each division only happens with a divisor larger than a size >= 0.
    if (cx > availW) {
        cy = cy * availW / cx;
        cx = availW;
    }
    if (cy > availH) {
        // Starts again from the canvas size instead of the reduced cx, so the rounding of the
        // first step is not carried on.
        cx = int64_t(std::max(canvasWidth, 0)) * availH / std::max(canvasHeight, 0);
        cy = availH;
    }
    FittedView view;
    view.cx = int32_t(cx);
    view.cy = int32_t(cy);
    view.x = (availW - view.cx) / 2 + kAnimationOrigin;
    view.y = (availH - view.cy) / 2 + kAnimationOrigin;
    return view;
}

FrameSize FrameSizeForCanvas(int32_t canvasWidth, int32_t canvasHeight)
{
    // A 200 x 100 canvas gives 380 x 280, which the minimums raise to 400 x 300.
    return FrameSize{std::max(canvasWidth + 180, kMinimumFrameWidth),
                     std::max(canvasHeight + 180, kMinimumFrameHeight)};
}
