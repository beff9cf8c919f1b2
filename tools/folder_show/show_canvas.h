#pragma once

#include <cstdint>
#include <vector>

// The canvas of a show made from photos.
struct CanvasSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The largest canvas that fits the widths given (in photo pixels, of each
// photo's part with the canvas's aspect: `upright` 9:16, else 16:9), at
// most 1920 x 1080 (1080 x 1920 upright), at least 16 x 9.
CanvasSize CanvasForCrops(const std::vector<double>& cropWidths, bool upright);

// Whether most photos are taller than wide (a tie is not).
bool MostlyUpright(const std::vector<CanvasSize>& photoSizes);

// The width of the largest part of a photo with the aspect 16:9, or 9:16
// when `upright`.
double CoverWidth(const CanvasSize& photo, bool upright);
