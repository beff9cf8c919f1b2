/*
 * Paints the panel's background in two passes over the pixels: a vertical gradient, then an
 * optional image that brightens or darkens it. The second pass reads the colours the first one
 * left, so the gradient has to be drawn before it.
 */
#include "player/panel_painting.h"
#include "player/pixel_math.h"

void FillGradient(OffscreenSurface& surface, uint32_t top, uint32_t bottom)
{
    if (!surface.bits) {
        return;
    }
    // One single-precision step per row, added row after row.
    float value[3];
    float step[3];
    for (int i = 0; i < 3; ++i) {
        value[i] = float(ColourChannel(top, i));
        // The bottom colour lies one step past the last row: a channel going from 0 to 128 over 64
        // rows has step 2 and ends at 126.
        step[i] = float(ColourChannel(bottom, i) - ColourChannel(top, i)) * (1.0f / float(surface.height));
    }
    for (int32_t y = 0; y < surface.height; ++y) {
        const uint8_t row[3] = {uint8_t(int32_t(value[0])), uint8_t(int32_t(value[1])), uint8_t(int32_t(value[2]))};
        uint8_t* p = surface.PixelAddress(0, y);
        for (int32_t x = 0; x < surface.width; ++x, p += 3) {
            p[0] = row[0];
            p[1] = row[1];
            p[2] = row[2];
        }
        for (int i = 0; i < 3; ++i) {
            value[i] += step[i];
        }
    }
}

namespace {

// A running average of the image's luminance, row by row from the top, that
// weights the last pixels most; lowered by 30 and at least 1.
int32_t ReferenceLuminance(const Raster& image)
{
    // A single pixel of luminance 150 gives (150 + 50) / 2 = 100, and 70 after the reduction. The
    // lower limit of 1 matters because the caller divides by the result.
    int32_t m = 50;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            m = (Luminance(image.PixelAddress(x, y)) + m) / 2;
        }
    }
    m -= 30;
    return m < 1 ? 1 : m;
}

}  // namespace

void ApplyPanelImage(OffscreenSurface& surface, const Raster& image, int32_t strength)
{
    if (!surface.bits || !image.pixels || image.width <= 0 || image.height <= 0) {
        return;
    }
    strength = ClampPercent(strength);
    // w is the share of the modulated colour, k that of the base, together 50. Strength 0 leaves
    // the gradient, 50 gives the full modulation and 100 the image itself; 20 and 80 both mix 20
    // parts modulated with 30 parts base.
    const int32_t k = strength <= 50 ? 50 - strength : strength - 50;
    const int32_t w = 50 - k;
    const int32_t m = ReferenceLuminance(image);
    for (int32_t y = 0; y < surface.height; ++y) {
        uint8_t* p = surface.PixelAddress(0, y);
        for (int32_t x = 0; x < surface.width; ++x, p += 3) {
            const uint8_t* t = image.PixelAddress(x % image.width, y % image.height);
            const int32_t l = Luminance(t);
            for (int i = 0; i < 3; ++i) {
                const int32_t c = p[i];
                int32_t modulated;
                // With m = 70 and c = 100, a luminance of 35 darkens to 50, and 105 brightens to
                // 100 + 156 * 35 / 70 = 178. Much brighter pixels overshoot 255 and need the clamp
                // below.
                if (l < m) {
                    modulated = c * l / m;
                } else {
                    const int32_t d = l - m < 1 ? 1 : l - m;
                    modulated = c + (256 - c) * d / m;
                }
                const int32_t base = strength <= 50 ? c : t[i];
                p[i] = ClampChannel((modulated * w + base * k) / 50);
            }
        }
    }
}
