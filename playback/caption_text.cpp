/*
 * Measures and draws caption text through one routine, so the rectangle a caller gets and the text
 * on screen come from the same font and flags.
 */
#include "playback/caption_text.h"

#include <cstdint>
#include <cstdlib>

void DrawCaptionText(bool draw, CDC& dc, COLORREF colour, int x, int y, const char* text, const LOGFONTA& font,
                     RECT& rect)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    CFont created;
    created.CreateFontIndirect(&font);
    HFONT previous = dc.SelectObject(created.m_hObject);

    // The 100 by 100 box is only a start; DT_CALCRECT replaces its right and bottom.
    rect = RECT{x, y, x + 100, y + 100};
    dc.DrawText(text, -1, &rect, DT_CALCRECT | DT_NOCLIP);
    const int64_t height = std::abs(int64_t{font.lfHeight});
    // An lfHeight of -40 adds 20 when italic, otherwise 4.
    rect.right = LONG(rect.right + (font.lfItalic ? height / 2 : height / 10));
    if (draw) {
        dc.DrawText(text, -1, &rect, DT_NOCLIP | DT_LEFT | DT_TOP);
    }

    // GDI cannot delete a font that is still selected.
    dc.SelectObject(previous);
}

void DrawShadowedText(CDC& dc, bool shadow, COLORREF colour, const LOGFONTA& font, int x, int y, const char* text)
{
    RECT rect;
    if (font.lfHeight > 17 && shadow) {
        // Drawn first so the coloured text covers it.
        DrawCaptionText(true, dc, RGB(0, 0, 0), x + 1, y + 1, text, font, rect);
    }
    DrawCaptionText(true, dc, colour, x, y, text, font, rect);
}
