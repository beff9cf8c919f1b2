/*
 * Lightens or darkens pixels already on a surface, from single pixels up to the whole view frame.
 * Lines, skins and the frame all end in ShadePixel, which does the bounds check and the clamping.
 * Because the result depends on the pixel already there, shading the same place twice deepens the
 * effect, so a redraw has to start from a restored background.
 */
#include "player/panel_painting.h"
#include "player/pixel_math.h"

#include <algorithm>

void ShadePixel(OffscreenSurface& surface, int32_t x, int32_t y, int32_t level)
{
    if (!SurfaceContains(surface, x, y)) {
        return;
    }
    uint8_t* p = surface.PixelAddress(x, y);
    for (int i = 0; i < 3; ++i) {
        // A channel of 100 becomes 15 at level 20 and 212 at level 220. Clamping is needed because
        // Shade can exceed 255 for levels above 255.
        p[i] = ClampChannel(Shade(p[i], level));
    }
}

void ShadeHLine(OffscreenSurface& surface, int32_t x0, int32_t x1, int32_t y, int32_t level)
{
    // Only the part on the surface: the result is the same as pixel by pixel.
    const int32_t first = std::max(std::min(x0, x1), 0);
    // Both ends are included and may come in either order. The row is not clipped here; ShadePixel
    // skips one that is off the surface.
    const int32_t last = std::min(std::max(x0, x1), surface.width - 1);
    for (int32_t x = first; x <= last; ++x) {
        ShadePixel(surface, x, y, level);
    }
}

void ShadeVLine(OffscreenSurface& surface, int32_t x, int32_t y0, int32_t y1, int32_t level)
{
    const int32_t first = std::max(std::min(y0, y1), 0);
    const int32_t last = std::min(std::max(y0, y1), surface.height - 1);
    for (int32_t y = first; y <= last; ++y) {
        ShadePixel(surface, x, y, level);
    }
}

// An empty skin has no rows, so a corner whose resource failed to load simply draws nothing.
void ShadeImage(OffscreenSurface& surface, const SkinImage& skin, int32_t x, int32_t y)
{
    for (int32_t j = 0; j < skin.height; ++j) {
        for (int32_t i = 0; i < skin.width; ++i) {
            const uint8_t* s = skin.PixelAt(i, j);
            if (s[2] != 255) {
                ShadePixel(surface, x + i, y + j, s[0]);
            }
        }
    }
}

// The straight lines stop 10 pixels short of each end, leaving the corner squares to the skins.
// With x 9 and cx 621, right is 630: the lines cover 19 to 620 and the right corners begin at 621.
void DrawViewFrame(OffscreenSurface& surface, const PanelSkin& skin, int32_t x, int32_t y, int32_t cx, int32_t cy)
{
    const int32_t right = x + cx;
    const int32_t bottom = y + cy;
    // Darker toward the inside along the top and left, lighter along the
    // right and bottom: a sunken bevel.
    for (int32_t n = 0; n < 5; ++n) {
        // The levels run 125, 100, 75, 50, 25 from the outer edge inward.
        ShadeHLine(surface, x + 10, right - 10, y + n, 125 - 25 * n);
    }
    for (int32_t n = 0; n < 5; ++n) {
        ShadeVLine(surface, x + n, y + 10, bottom - 10, 125 - 25 * n);
    }
    for (int32_t n = 0; n < 5; ++n) {
        // Here they run 125, 150, 175, 200, 225 inward, so the outermost line is still slightly
        // dark.
        ShadeVLine(surface, right - n, y + 10, bottom - 10, 125 + 25 * n);
    }
    for (int32_t n = 0; n < 5; ++n) {
        ShadeHLine(surface, x + 10, right - 10, bottom - n, 125 + 25 * n);
    }
    ShadeImage(surface, skin.topLeft, x, y);
    ShadeImage(surface, skin.topRight, right - 9, y);
    ShadeImage(surface, skin.bottomLeft, x, bottom - 9);
    ShadeImage(surface, skin.bottomRight, right - 9, bottom - 9);
}
