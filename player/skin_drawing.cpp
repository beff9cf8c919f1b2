/*
 * Paints the button frame and the slider knob by mixing a tint with the background and then
 * shading the result by the skin's codes. The mix reads the background surface, not the target, so
 * repainting over an earlier drawing does not build up colour. In both skins green is the shading
 * level and red says how far the background shows through, with 255 leaving the tint out; the
 * button frame also uses blue for its shadow.
 */
#include "player/panel_painting.h"
#include "player/pixel_math.h"

namespace {

// Lightening of a hot and of a pressed button, blue, green, red.
constexpr int32_t kHotLift[3] = {5, 10, 5};
// Added to the hot lift when both apply, so a hot pressed button gains 40 in green.
constexpr int32_t kPressedLift[3] = {20, 30, 20};

// The tint mixed with the background by the transparency percentage.
int32_t Tinted(int32_t background, SkinTint tint, int32_t transparency, int i)
{
    // At 0 the tint covers the background, at 100 only the background is left. Background 200 and
    // tint 100 at 30 percent give 130.
    return (background * transparency + ColourChannel(tint.colour, i) * (100 - transparency)) / 100;
}

}  // namespace

void DrawButtonFrame(OffscreenSurface& surface, const OffscreenSurface& background, const SkinImage& frame,
                     SkinTint tint, int32_t x, int32_t y, bool on, bool hot)
{
    const int32_t p = ClampPercent(tint.transparency);
    if (on) {
        x += 1;
        y += 2;
    }
    for (int32_t j = 0; j < frame.height; ++j) {
        for (int32_t i = 0; i < frame.width; ++i) {
            // Both surfaces are tested, since the background may differ in size from the target.
            if (!SurfaceContains(surface, x + i, y + j) || !SurfaceContains(background, x + i, y + j)) {
                continue;
            }
            const uint8_t* s = frame.PixelAt(i, j);
            const int32_t shadow = s[0];
            const int32_t level = s[1];
            const int32_t edge = s[2];
            uint8_t* d = surface.PixelAddress(x + i, y + j);
            const uint8_t* bg = background.PixelAddress(x + i, y + j);
            // A non-zero shadow code wins over the other two channels, so such a pixel never
            // receives the tint.
            if (edge == 255 || shadow != 0) {
                // Transparent, or the shadow, which a pressed button does not cast.
                if (!on && shadow != 0) {
                    for (int c = 0; c < 3; ++c) {
                        // A smaller code gives a darker shadow: code 128 over a background of 200
                        // leaves 100.
                        d[c] = uint8_t(bg[c] * shadow / 255);
                    }
                }
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // A mix of 130 at level 160 becomes 161; hot green makes it 171, and an edge pixel
                // over a background of 200 ends at 185. The lifts come before the halving, so edge
                // pixels get half of them.
                int32_t value = Shade(Tinted(bg[c], tint, p, c), level);
                if (hot) {
                    value += kHotLift[c];
                }
                if (on) {
                    value += kPressedLift[c];
                }
                if (edge != 0) {
                    value = (value + bg[c]) / 2;
                }
                // Clamped last, as the lifts can push a channel past 255.
                d[c] = ClampChannel(value);
            }
        }
    }
}

void DrawKnob(OffscreenSurface& surface, const OffscreenSurface& background, const SkinImage& knob, SkinTint tint,
              int32_t x, int32_t y, bool dragging, bool hot)
{
    const int32_t p = ClampPercent(tint.transparency);
    for (int32_t j = 0; j < knob.height; ++j) {
        for (int32_t i = 0; i < knob.width; ++i) {
            const uint8_t* s = knob.PixelAt(i, j);
            const int32_t mix = s[2];
            if (mix == 255) {
                continue;
            }
            if (!SurfaceContains(surface, x + i, y + j) || !SurfaceContains(background, x + i, y + j)) {
                continue;
            }
            // State is added to the shading level rather than to the channels, so dark channels
            // rise more than light ones. A hot knob being dragged gains 30.
            const int32_t level = s[1] + (dragging ? 10 : 0) + (hot ? 20 : 0);
            uint8_t* d = surface.PixelAddress(x + i, y + j);
            const uint8_t* bg = background.PixelAddress(x + i, y + j);
            for (int c = 0; c < 3; ++c) {
                int32_t value = Shade(Tinted(bg[c], tint, p, c), level);
                if (mix != 0) {
                    // Red is the background's weight out of 255: at 51, a value of 150 over a
                    // background of 200 gives 160.
                    value = ((255 - mix) * value + mix * bg[c]) / 255;
                }
                d[c] = ClampChannel(value);
            }
        }
    }
}
