#include "tools/description/cover_crop.h"

#include <algorithm>
#include <cmath>

namespace {

// The pixel count the programs take from a fraction of a side.
int64_t PixelsOfFraction(int32_t size, float fraction)
{
    return static_cast<int64_t>(static_cast<float>(size) * fraction);
}

}  // namespace

float FractionOfPixels(int32_t pixels, int32_t size)
{
    float fraction = static_cast<float>(static_cast<double>(pixels) / size);
    while (fraction > 0 && PixelsOfFraction(size, std::nextafter(fraction, 0.0f)) >= pixels) {
        fraction = std::nextafter(fraction, 0.0f);
    }
    while (PixelsOfFraction(size, fraction) < pixels) {
        fraction = std::nextafter(fraction, 2.0f);
    }
    return fraction;
}

CropRect CoverCrop(int32_t photoWidth, int32_t photoHeight, int32_t canvasWidth, int32_t canvasHeight)
{
    // Compare the aspects without rounding: W / H against CW / CH.
    const int64_t photoSide = int64_t{photoWidth} * canvasHeight;
    const int64_t canvasSide = int64_t{photoHeight} * canvasWidth;
    int32_t width = photoWidth;
    int32_t height = photoHeight;
    if (photoSide > canvasSide) {
        // Wider than the canvas: the whole height, the width of the canvas's aspect, rounded.
        width =
            static_cast<int32_t>(std::clamp<int64_t>((canvasSide + canvasHeight / 2) / canvasHeight, 1, photoWidth));
    } else if (photoSide < canvasSide) {
        height = static_cast<int32_t>(std::clamp<int64_t>((photoSide + canvasWidth / 2) / canvasWidth, 1, photoHeight));
    }
    CropRect crop;
    crop.left = FractionOfPixels((photoWidth - width) / 2, photoWidth);
    crop.top = FractionOfPixels((photoHeight - height) / 2, photoHeight);
    crop.width = FractionOfPixels(width, photoWidth);
    crop.height = FractionOfPixels(height, photoHeight);
    return crop;
}
