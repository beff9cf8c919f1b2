/*
 * Draws into a bitmap in memory or onto a window through the same calls. AttachWindow or a
 * selected bitmap gives a context its target; BitBlt and FillSolidRect clip to Bounds, then either
 * pass the work to the window system or write the bitmap's bytes themselves. The context keeps
 * plain pointers to what is selected and frees none of it. CPaintDC and CClientDC differ in the
 * clip they attach with: the area to repaint, or none.
 */
#include "framework/dc.h"

#include "framework/native/blit.h"
#include "framework/native/native_window.h"
#include "framework/native_conversions.h"
#include "framework/wnd.h"

#include <algorithm>
#include <cstring>

namespace {

}  // namespace

BOOL CDC::CreateCompatibleDC(CDC*)
{
    m_hDC = this;
    m_window = 0;
    m_bitmap = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) {
        return FALSE;
    }
    m_hDC = nullptr;
    m_bitmap = nullptr;
    m_font = nullptr;
    m_fontObject = nullptr;
    return TRUE;
}

void CDC::AttachWindow(HWND window, const RECT* clip)
{
    m_hDC = this;
    m_window = window;
    RECT client{};
    if (CWnd* wnd = CWnd::FromHandle(window)) {
        wnd->GetClientRect(&client);
    }
    m_windowSize = SIZE{client.right, client.bottom};
    m_hasClip = clip != nullptr;
    if (clip) {
        m_clip = *clip;
    }
}

HBITMAP CDC::SelectObject(HBITMAP bitmap)
{
    HBITMAP previous = m_bitmap;
    m_bitmap = bitmap;
    return previous;
}

HFONT CDC::SelectObject(HFONT font)
{
    HFONT previous = m_font;
    m_font = font;
    // The handle was not selected through a CFont, so the remembered object is dropped and the
    // next CFont selection returns null.
    m_fontObject = nullptr;
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = m_fontObject;
    m_font = font ? font->m_hObject : nullptr;
    m_fontObject = font;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

RECT CDC::Bounds() const
{
    if (m_window) {
        RECT all{0, 0, m_windowSize.cx, m_windowSize.cy};
        return m_hasClip ? CRect(all).Intersection(m_clip) : all;
    }
    if (m_bitmap) {
        return RECT{0, 0, m_bitmap->width, m_bitmap->height};
    }
    // With neither window nor bitmap the area is empty. The drawing methods rely on this: when a
    // clipped rectangle is not empty and there is no window, m_bitmap is known to be set.
    return RECT{};
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    if (rop != SRCCOPY || !source || !source->m_bitmap || width <= 0 || height <= 0) {
        return FALSE;
    }
    const DibSection& src = *source->m_bitmap;
    if (src.bitCount != 24 && src.bitCount != 32) {
        return FALSE;
    }
    // Clip the destination to this context and the source to its bitmap.
    const RECT srcInDst = RECT{x - xSrc, y - ySrc, x - xSrc + src.width, y - ySrc + src.height};
    // srcInDst is the source bitmap in destination coordinates: with x 10, xSrc 3 and a source 100
    // wide it spans 7 to 107, and nothing outside it is read.
    const CRect dst = CRect(x, y, x + width, y + height).Intersection(Bounds()).Intersection(srcInDst);
    if (dst.IsRectEmpty()) {
        return TRUE;
    }
    // Moves the source start by what was cut off at the left and top: x -5 with xSrc 0 is clipped
    // to left 0, so reading starts at column 5.
    int sx = xSrc + (dst.left - x);
    int sy = ySrc + (dst.top - y);
    int w = dst.right - dst.left;
    int h = dst.bottom - dst.top;
    if (m_window) {
        native::PutBitmap(m_window, dst.left, dst.top, w, h, ViewOf(src), sx, sy);
        return TRUE;
    }
    DibSection& target = *m_bitmap;
    if (target.bitCount != src.bitCount) {
        return FALSE;
    }
    int bpp = src.bitCount / 8;
    for (int row = 0; row < h; ++row) {
        // Rows lie bottom-up, so the top row of a bitmap 100 high is row 99 in memory.
        const uint8_t* from = src.bits.get() + size_t(src.height - 1 - (sy + row)) * src.stride + size_t(sx) * bpp;
        uint8_t* to =
            target.bits.get() + size_t(target.height - 1 - (dst.top + row)) * target.stride + size_t(dst.left) * bpp;
        std::memmove(to, from, size_t(w) * bpp);
    }
    return TRUE;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    if (!rect) {
        return;
    }
    const CRect r = CRect(*rect).Intersection(Bounds());
    if (r.IsRectEmpty()) {
        return;
    }
    if (m_window) {
        native::FillRect(m_window, ToNative(r), color);
        return;
    }
    DibSection& target = *m_bitmap;
    if (target.bitCount != 24 && target.bitCount != 32) {
        return;
    }
    int bpp = target.bitCount / 8;
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = target.bits.get() + size_t(target.height - 1 - y) * target.stride + size_t(r.left) * bpp;
        for (int x = r.left; x < r.right; ++x, p += bpp) {
            // The bytes run blue, green, red; the fourth byte of a 32-bit pixel keeps its value.
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
        }
    }
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return m_bitmap ? m_bitmap->PixelColor(x, y) : 0;
}

int CDC::GetDeviceCaps(int index) const
{
    int cx = 0;
    int cy = 0;
    native::GetScreenSize(&cx, &cy);
    switch (index) {
        case BITSPIXEL:
            return m_bitmap ? m_bitmap->bitCount : native::GetScreenDepth();
        case HORZRES:
            return cx;
        case VERTRES:
            return cy;
        case LOGPIXELSY:
            // A fixed density, the same 96 that dialogs use to turn points into pixels.
            return 96;
        default:
            return 0;
    }
}

int GetSystemMetrics(int index)
{
    int cx = 0;
    int cy = 0;
    if (!native::GetScreenSize(&cx, &cy)) {
        return 0;
    }
    return index == SM_CXSCREEN ? cx : index == SM_CYSCREEN ? cy : 0;
}

BOOL GetCursorPos(POINT* point)
{
    native::Point where;
    if (!point || !native::GetCursorPos(&where)) {
        return FALSE;
    }
    *point = FromNative(where);
    return TRUE;
}

CClientDC::CClientDC(CWnd* wnd)
{
    // Without a window handle the context keeps no target, and its drawing calls change nothing.
    if (wnd && wnd->m_hWnd) {
        AttachWindow(wnd->m_hWnd, nullptr);
    }
}

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd)
{
    // BeginPaint has to come first, since it fills in rcPaint, which becomes the clip.
    if (wnd && wnd->BeginPaint(&m_ps)) {
        AttachWindow(wnd->m_hWnd, &m_ps.rcPaint);
    }
}

CPaintDC::~CPaintDC()
{
    if (m_pWnd) {
        m_pWnd->EndPaint(&m_ps);
    }
}
