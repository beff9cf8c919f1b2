/*
 * Interpolates the four window edges separately, dividing by frames - 1: with 5 frames, frame 1
 * lies a quarter of the way from Crop A to Crop B.
 */
#include "morph/pan_zoom_view.h"

PanZoomView PanZoomViewAt(const MorphStep& step, int32_t f, int32_t frames)
{
    const double d = frames - 1;
    const CropRect& a = step.cropA;
    const CropRect& b = step.cropB;
    return {a.left + f * (static_cast<double>(b.left) - a.left) / d,
            (a.left + a.width) + f * ((b.left + b.width) - (a.left + a.width)) / d,
            a.top + f * (static_cast<double>(b.top) - a.top) / d,
            (a.top + a.height) + f * ((b.top + b.height) - (a.top + a.height)) / d};
}
