#pragma once

#include "framework/native/native_types.h"

// Pixels between bitmaps and windows.
namespace native {

// Copies a width x height block of a bitmap, whose top-left corner is
// (srcX, srcY) counted from the top, onto a window at (x, y), converting to
// the window's pixel format. The caller clips both rectangles.
void PutBitmap(Window window, int x, int y, int width, int height, const BitmapView& source, int srcX, int srcY);

// Fills a rectangle of a window with a colour 0x00BBGGRR.
void FillRect(Window window, const Rect& rect, uint32_t color);

}  // namespace native
