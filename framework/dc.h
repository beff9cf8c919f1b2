#pragma once

#include "base/win_types.h"
#include "framework/dib_section.h"
#include "framework/font.h"

class CWnd;

class CDC;
using HDC = CDC*;

constexpr DWORD SRCCOPY = 0x00CC0020;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSY = 90;

// DrawText formats; left and top alignment are the zero defaults.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// A device context: draws into the bitmap selected into a memory context, or
// onto a window. Bitmaps here are 24-bit blue-green-red with bottom-up rows
// (other depths are read only).
class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The handle for direct drawing calls: the object itself once created.
    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    // Makes this a memory context (compatible with the screen) holding no
    // bitmap yet.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Select a bitmap or font; each returns the one selected before.
    HBITMAP SelectObject(HBITMAP bitmap);
    HFONT SelectObject(HFONT font);
    CFont* SelectObject(CFont* font);

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);

    // Lays out or draws text in the selected font; lines break only at line
    // breaks in the text. Returns the text's height. Text is drawn into memory
    // contexts (windows show it by copying them).
    int DrawText(const char* text, int count, RECT* rect, UINT format);

    // Copies pixels from a memory context (SRCCOPY) into this one or onto
    // this window.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    void FillSolidRect(const RECT* rect, COLORREF color);
    // Colour of a pixel of the selected bitmap (0 for a window context).
    COLORREF GetPixel(int x, int y) const;
    int GetDeviceCaps(int index) const;

    HBITMAP GetCurrentBitmap() const { return m_bitmap; }

protected:
    // Makes this a context of a window's client area, limited to clip.
    void AttachWindow(HWND window, const RECT* clip);

private:
    friend class CWnd;

    // The drawable area: the bitmap, or the window clip.
    RECT Bounds() const;

    HWND m_window = 0;
    SIZE m_windowSize{};
    RECT m_clip{};
    bool m_hasClip = false;
    HBITMAP m_bitmap = nullptr;
    HFONT m_font = nullptr;
    CFont* m_fontObject = nullptr;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
};

// What a paint covers, from BeginPaint.
struct PAINTSTRUCT {
    RECT rcPaint{};
    BOOL fErase = FALSE;
};

// The client area of a window, for drawing outside a paint.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
};

// Painting inside WM_PAINT: BeginPaint on construction, EndPaint on
// destruction; drawing is limited to the invalid area.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

private:
    CWnd* m_pWnd;
};

// Screen size in pixels.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);
// The pointer position on the screen.
BOOL GetCursorPos(POINT* point);
