#pragma once

#include "framework/dib_section.h"
#include "framework/win_types.h"

// Pixels between bitmaps and windows. The interface carries no X types.
namespace x11 {

// Copies a width x height block of a 24- or 32-bit bitmap, whose top-left
// corner is (srcX, srcY) counted from the top, onto a window at (x, y),
// converting to the window's visual. The caller clips both rectangles.
void PutBitmap(HWND window, int x, int y, int width, int height, const DibSection& source, int srcX, int srcY);

void FillRect(HWND window, const RECT& rect, COLORREF color);

// Whether the X server offers shared-memory images (used when it does).
bool UsesSharedMemory();

}  // namespace x11
