/*
 * Draws and measures text through a surface's device context. Both functions build a font with
 * PanelFont for the single call, select it, use it, put the previous font back and delete their
 * own, so no font handle outlives a call. Without a device context, or when the font cannot be
 * created, drawing does nothing and measuring returns 0.
 */
#include "player/panel_painting.h"

namespace {

// The panel's text font: character height `size`, Swiss family, variable
// pitch, TrueType output, stroke clipping, proof quality, ANSI characters.
LOGFONTA PanelFont(const char* face, bool bold, int32_t size)
{
    LOGFONTA font;
    // A negative height asks GDI for the character height; a positive one would mean the whole
    // cell, including internal leading.
    font.lfHeight = -size;
    font.lfWeight = bold ? 700 : 400;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = 4;
    font.lfClipPrecision = 2;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 0x22;
    // The bound keeps a long name inside the 32-character array.
    for (int i = 0; face[i] && i < 31; ++i) {
        font.lfFaceName[i] = face[i];
    }
    return font;
}

}  // namespace

void DrawText(OffscreenSurface& surface, uint32_t colour, bool bold, int32_t size, int32_t x, int32_t y,
              const char* text)
{
    if (!surface.dc) {
        return;
    }
    CDC& dc = *surface.dc;
    // Background mode and text colour stay set on the context afterwards; only the font is
    // restored.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    const LOGFONTA description = PanelFont("Verdana", bold, size);
    HFONT font = CreateFontIndirectA(&description);
    if (!font) {
        return;
    }
    HFONT previous = dc.SelectObject(font);
    // Only the top-left corner matters: DT_NOCLIP lets longer text run past the 100 x 100 box.
    RECT rect{x, y, x + 100, y + 100};
    dc.DrawText(text, -1, &rect, DT_LEFT | DT_TOP | DT_NOCLIP);
    // The font must be deselected before it is deleted, as GDI objects may not be deleted while
    // selected.
    dc.SelectObject(previous);
    DeleteObject(font);
}

int32_t MeasureText(OffscreenSurface& surface, bool bold, int32_t size, const char* text)
{
    if (!surface.dc) {
        return 0;
    }
    CDC& dc = *surface.dc;
    dc.SetTextColor(RGB(255, 255, 255));
    const LOGFONTA description = PanelFont("Ariel", bold, size);
    HFONT font = CreateFontIndirectA(&description);
    if (!font) {
        return 0;
    }
    HFONT previous = dc.SelectObject(font);
    RECT rect{0, 0, 100, 100};
    // DT_CALCRECT draws nothing and resizes rect to the text instead.
    dc.DrawText(text, -1, &rect, DT_CALCRECT | DT_NOCLIP);
    dc.SelectObject(previous);
    DeleteObject(font);
    // At size 12 the margin is 6 for bold and 1 for normal text.
    return rect.right - rect.left + (bold ? size / 2 : size / 10);
}
