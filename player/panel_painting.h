#pragma once

#include "player/panel_skin.h"
#include "player/skin_image.h"
#include "show/raster.h"
#include "show/surfaces/offscreen_surface.h"

#include <cstdint>

// The drawing primitives of the player's control panel, on 24-bit surfaces.
// Pixels are addressed from the top-left corner; every primitive skips the
// pixels that fall outside its surface, and outside the background it blends
// with, so nothing is read or written beyond either.

// True when (x, y) is a pixel of a surface that has its bitmap.
bool SurfaceContains(const OffscreenSurface& surface, int32_t x, int32_t y);

// Copies every row that both surfaces have.
void CopySurface(OffscreenSurface& destination, const OffscreenSurface& source);
// Copies the cx x cy block at (sx, sy) of the source to (x, y).
void CopyRect(OffscreenSurface& destination, int32_t x, int32_t y, int32_t cx, int32_t cy,
              const OffscreenSurface& source, int32_t sx, int32_t sy);

// Vertical gradient of 0x00BBGGRR colours: row 0 is the top colour, the last
// row stops one step short of the bottom colour.
void FillGradient(OffscreenSurface& surface, uint32_t top, uint32_t bottom);
// Modulates the surface by the brightness of an image repeated from the
// top-left corner; strength 50 embosses, 100 shows the image's own colours.
// The strength is kept to 0 .. 100 (0 changes nothing).
void ApplyPanelImage(OffscreenSurface& surface, const Raster& image, int32_t strength);

// Darken (levels below 128) or brighten (above) the pixels below.
void ShadePixel(OffscreenSurface& surface, int32_t x, int32_t y, int32_t level);
void ShadeHLine(OffscreenSurface& surface, int32_t x0, int32_t x1, int32_t y, int32_t level);
void ShadeVLine(OffscreenSurface& surface, int32_t x, int32_t y0, int32_t y1, int32_t level);
// Shades with each skin pixel's blue as the level; red 255 is transparent.
void ShadeImage(OffscreenSurface& surface, const SkinImage& skin, int32_t x, int32_t y);
// A sunken five-pixel bevel whose outer edge runs from (x, y) to
// (x + cx, y + cy) inclusive, with the skin's rounded corners.
void DrawViewFrame(OffscreenSurface& surface, const PanelSkin& skin, int32_t x, int32_t y, int32_t cx, int32_t cy);

// A colour with the percentage of background that shows through it
// (kept to 0 .. 100).
struct SkinTint {
    uint32_t colour = 0;
    int32_t transparency = 0;
};

// The button frame skin tinted over the background; pressed (`on`) it moves
// 1 right and 2 down, loses its shadow and is lighter; hot it is a little lighter.
void DrawButtonFrame(OffscreenSurface& surface, const OffscreenSurface& background, const SkinImage& frame,
                     SkinTint tint, int32_t x, int32_t y, bool on, bool hot);
// The slider knob skin tinted over the background, lighter while dragged or hot.
void DrawKnob(OffscreenSurface& surface, const OffscreenSurface& background, const SkinImage& knob, SkinTint tint,
              int32_t x, int32_t y, bool dragging, bool hot);
// An icon bitmap resource (0: none) at (x, y), moved by the pressed offset
// (0 or 2: 1 right and 2 down); disabled it is a half see-through grey, hot
// it is lighter.
void DrawIcon(OffscreenSurface& surface, UINT resource, int32_t x, int32_t y, int32_t offset, bool hot, bool enabled);

// Text of `size` pixels in Verdana, transparent background, top-left at (x, y).
void DrawText(OffscreenSurface& surface, uint32_t colour, bool bold, int32_t size, int32_t x, int32_t y,
              const char* text);
// Width the text takes, with a margin of size / 2 (bold) or size / 10.
int32_t MeasureText(OffscreenSurface& surface, bool bold, int32_t size, const char* text);
