/*
 * Draws straight into a window with GDI: one function copies part of a bitmap, the other fills a
 * rectangle. Each borrows the window's device context for the call and releases it before
 * returning.
 */
#include "framework/native/blit.h"

#include <windows.h>

namespace native {

// srcY counts from the top, while GDI wants the lower edge counted from the bottom: for a source
// 100 high, srcY 10 and height 20 give 100 - 10 - 20 = 70.
void PutBitmap(Window window, int x, int y, int width, int height, const BitmapView& source, int srcX, int srcY)
{
    if (width <= 0 || height <= 0 || !source.bits || (source.bitCount != 24 && source.bitCount != 32)) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = source.width;
    info.bmiHeader.biHeight = source.height;  // rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(source.bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    HWND hwnd = reinterpret_cast<HWND>(window);
    HDC dc = GetDC(hwnd);
    // The source's rows count from the bottom here.
    SetDIBitsToDevice(dc, x, y, DWORD(width), DWORD(height), srcX, source.height - srcY - height, 0,
                      UINT(source.height), source.bits, &info, DIB_RGB_COLORS);
    ReleaseDC(hwnd, dc);
}

void FillRect(Window window, const Rect& rect, uint32_t color)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    HWND hwnd = reinterpret_cast<HWND>(window);
    HDC dc = GetDC(hwnd);
    // The color is used as a COLORREF, which has red in its low byte.
    HBRUSH brush = CreateSolidBrush(COLORREF(color));
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
}

}  // namespace native
