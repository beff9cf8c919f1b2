#pragma once

#include <cstdint>

// The panel's layout: every position of its view frame, animation, buttons
// and slider follows from these numbers and the panel's client size.
namespace panel_layout {
// The view area is the client area less these.
constexpr int32_t kViewAreaMarginX = 30;
constexpr int32_t kViewAreaMarginY = 60;
// The view frame's outer corner, and how far it reaches beyond the view area.
constexpr int32_t kViewFrameOrigin = 9;
constexpr int32_t kViewFrameOverhang = 11;
// The animation keeps this much free space inside the view area on each
// side; the space it is centred in starts here.
constexpr int32_t kAnimationInset = 10;
constexpr int32_t kAnimationOrigin = 25;
// Buttons have their top edge this far above the bottom edge.
constexpr int32_t kButtonRowFromBottom = 33;
// The slider: its left edge, its right edge's distance from the view area's
// right edge, its top below the view area and its height.
constexpr int32_t kSliderLeft = 195;
constexpr int32_t kSliderRightFromViewArea = 180;
constexpr int32_t kSliderBelowViewArea = 33;
constexpr int32_t kSliderHeight = 20;
}  // namespace panel_layout

// Where the panel's pieces sit in a client area of width x height.
struct PanelGeometry {
    int32_t width = 0;
    int32_t height = 0;
    // The view frame: origin and extent.
    int32_t frameX = 0;
    int32_t frameY = 0;
    int32_t frameCx = 0;
    int32_t frameCy = 0;
    // The position slider and its value label.
    int32_t sliderX = 0;
    int32_t sliderY = 0;
    int32_t sliderCx = 0;
    int32_t sliderCy = 0;
    int32_t labelX = 0;
    int32_t labelY = 0;
};
PanelGeometry LayOutPanel(int32_t width, int32_t height);

// Where the animation sits in the panel: the canvas, never enlarged, shrunk
// with its aspect ratio kept to the space inside the view frame, centred.
struct FittedView {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
};

// The fitted canvas for a panel client area of width x height. A panel too
// small for any picture gives a size of 0, never a negative one.
FittedView FitCanvas(int32_t canvasWidth, int32_t canvasHeight, int32_t width, int32_t height);

// The frame's size at start: the canvas with room for the panel around it,
// at least 400 x 300.
struct FrameSize {
    int32_t cx = 0;
    int32_t cy = 0;
};
FrameSize FrameSizeForCanvas(int32_t canvasWidth, int32_t canvasHeight);

// The smallest outer size of the frame.
constexpr int32_t kMinimumFrameWidth = 400;
constexpr int32_t kMinimumFrameHeight = 300;
