#pragma once

#include <cstdint>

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
