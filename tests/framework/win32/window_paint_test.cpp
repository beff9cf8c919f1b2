#include "framework/dc.h"
#include "framework/dib_section.h"
#include "framework/wnd.h"
#include "tests/framework/win32/win32_test_support.h"
#include "tests/support/run_until.h"

#include <gtest/gtest.h>

namespace {

// A top-level window that paints from a bitmap through BitBlt, whole and a
// part of it, and fills a rectangle, so each way onto the screen is read back.
class PaintedWnd : public CWnd {
public:
    int paints = 0;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 40;
        info.bmiHeader.biHeight = 60;
        info.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(&dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Top rows red, bottom rows blue, left to right bright to dark green.
        for (int y = 0; y < 60; ++y) {
            auto* row = static_cast<uint8_t*>(bits) + size_t(59 - y) * size_t(bitmap->stride);
            for (int x = 0; x < 40; ++x) {
                row[x * 3 + 0] = y < 30 ? 0 : 200;
                row[x * 3 + 1] = uint8_t(250 - x * 5);
                row[x * 3 + 2] = y < 30 ? 200 : 0;
            }
        }
        HBITMAP previous = memory.SelectObject(bitmap);
        dc.BitBlt(0, 0, 40, 60, &memory, 0, 0, SRCCOPY);
        // A part from inside the bitmap: its blue rows, from the left.
        dc.BitBlt(80, 0, 20, 30, &memory, 0, 30, SRCCOPY);
        memory.SelectObject(previous);
        DeleteObject(bitmap);
        const RECT right{40, 0, 80, 60};
        dc.FillSolidRect(&right, RGB(10, 120, 230));
        ++paints;
    }
};

TEST(Win32Window, PaintedPixelsReachTheScreen)
{
    PaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "painted", WS_POPUP | WS_VISIBLE, RECT{20, 20, 120, 80}, nullptr, 0));
    ASSERT_TRUE(RunUntil([&] { return wnd.paints > 0; }));
    struct Probe {
        int x;
        int y;
        COLORREF expected;
    };
    const Probe probes[] = {
        {0, 0, RGB(200, 250, 0)},                                // the bitmap's top-left corner, not flipped
        {10, 29, RGB(200, 200, 0)},                              // the last red row
        {10, 30, RGB(0, 200, 200)},                              // the first blue row
        {39, 59, RGB(0, 55, 200)},                               // the bitmap's bottom-right corner
        {40, 0, RGB(10, 120, 230)},                              // the filled half
        {79, 59, RGB(10, 120, 230)}, {80, 0, RGB(0, 250, 200)},  // the part: the bitmap's row 30 on top
        {99, 29, RGB(0, 155, 200)},                              // and its row 59 at the bottom
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(testwin::ScreenPixel(wnd.m_hWnd, probe.x, probe.y), probe.expected)
            << "at " << probe.x << "," << probe.y;
    }
}

}  // namespace
