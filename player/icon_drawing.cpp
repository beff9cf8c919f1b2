/*
 * Loads a skin icon and draws it pixel by pixel into a surface, with a key colour left out and
 * separate looks for pressed, hot and disabled buttons.
 */
#include "player/panel_painting.h"
#include "player/pixel_math.h"

void DrawIcon(OffscreenSurface& surface, UINT resource, int32_t x, int32_t y, int32_t offset, bool hot, bool enabled)
{
    if (resource == 0) {
        return;
    }
    SkinImage icon;
    if (!icon.Load(resource)) {
        return;
    }
    // A pressed button passes 2: its icon moves 1 right and 2 down like its frame.
    const int32_t left = offset < 2 ? x + offset : x + offset / 2;
    const int32_t top = y + offset;
    for (int32_t j = 0; j < icon.height; ++j) {
        for (int32_t i = 0; i < icon.width; ++i) {
            const uint8_t* s = icon.PixelAt(i, j);
            const bool key = s[2] == 255 && s[1] == 0 && s[0] == 0;
            // Key pixels leave the background visible; pixels outside the surface are skipped, so
            // an icon may overlap its edge.
            if (key || !SurfaceContains(surface, left + i, top + j)) {
                continue;
            }
            uint8_t* d = surface.PixelAddress(left + i, top + j);
            int32_t colour[3] = {s[0], s[1], s[2]};
            if (!enabled) {
                // Halfway toward middle grey, then half see-through.
                const int32_t u = Luminance(s);
                // Luminance 28 becomes 78 and 228 becomes 178. Over a background channel of 200,
                // the 78 then gives (200 + 78) / 2 = 139.
                const int32_t grey = u <= 128 ? u + (128 - u) / 2 : u - (u - 128) / 2;
                for (int c = 0; c < 3; ++c) {
                    colour[c] = (d[c] + grey) / 2;
                }
            }
            for (int c = 0; c < 3; ++c) {
                // The hot look also applies to a disabled icon. A channel of 230 would become 280,
                // hence the clamp.
                d[c] = ClampChannel(hot ? colour[c] + 50 : colour[c]);
            }
        }
    }
}
