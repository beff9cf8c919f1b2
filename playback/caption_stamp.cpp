/*
 * Lays one caption bitmap over the layer without letting it weaken what is already there. The
 * target is first cut to the clip rectangle; then each pixel's coverage, lowered by the opacity,
 * competes with the alpha stored in the layer.
 */
#include "playback/caption_stamp.h"

#include "playback/layer_geometry.h"

#include <algorithm>

RECT StampCaption(OverlaySurface& layer, const OffscreenSurface& text, int32_t x, int32_t y, int32_t opacityPercent,
                  COLORREF colour)
{
    if (!text.bits) {
        return {};
    }
    // The opacity is subtracted, not multiplied: at 50 percent cut is 128, so coverage 200 gives
    // alpha 72 and coverage 100 gives none.
    const int32_t cut = 255 - (opacityPercent * 255) / 100;
    const RECT clip = ClipInsideLayer(layer);
    const int64_t left = std::max<int64_t>(clip.left, x);
    // 64-bit sums keep x plus the width from overflowing.
    const int64_t right = std::min<int64_t>(clip.right, int64_t{x} + text.width);
    const int64_t top = std::max<int64_t>(clip.top, y);
    const int64_t bottom = std::min<int64_t>(clip.bottom, int64_t{y} + text.height);
    if (left >= right || top >= bottom) {
        return {};
    }
    for (int64_t row = top; row < bottom; ++row) {
        const uint8_t* coverage = text.PixelAddress(int32_t(left - x), int32_t(row - y));
        uint8_t* out = layer.pixels.get() + (layer.height - row - 1) * layer.stride + left * 4;
        for (int64_t column = left; column < right; ++column, coverage += 3, out += 4) {
            const int32_t alpha = std::max(coverage[0] - cut, 0);
            if (coverage[0] == 0 || alpha <= out[3]) {
                continue;
            }
            out[0] = GetRValue(colour);
            out[1] = GetGValue(colour);
            out[2] = GetBValue(colour);
            out[3] = uint8_t(alpha);
        }
    }
    // The whole overlap is answered, even when no pixel was written.
    return RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)};
}
