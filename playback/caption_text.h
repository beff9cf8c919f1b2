#pragma once

#include "base/logfont.h"
#include "framework/dc.h"

// Measures a text in a font from (x, y) into rect, widened for italic
// overhang, and draws it there in colour with a transparent background when
// draw is set. Lines break only at line breaks; '&' follows the prefix rule.
void DrawCaptionText(bool draw, CDC& dc, COLORREF colour, int x, int y, const char* text, const LOGFONTA& font,
                     RECT& rect);

// Draws a text, with a black shadow one pixel down and right when shadow is
// set and the font's height value is above 17.
void DrawShadowedText(CDC& dc, bool shadow, COLORREF colour, const LOGFONTA& font, int x, int y, const char* text);
