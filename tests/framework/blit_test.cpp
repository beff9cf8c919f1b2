/*
 * Checks BitBlt from an off-screen surface to a window by reading the pixels back from the
 * display. One test paints a patterned surface in a child window's paint handler and compares it
 * pixel by pixel; the other draws through a client context with both rectangles reaching outside.
 * Each hands its drawing and its reading to CheckOnTop as callbacks.
 */
#include "framework/dc.h"
#include "framework/frame_wnd.h"
#include "show/surfaces/offscreen_surface.h"
#include "tests/framework/x11_test_support.h"
#include "tests/support/run_until.h"

#include <gtest/gtest.h>

namespace {

// A child window that copies a surface onto itself at every paint.
class SurfaceWnd : public CWnd {
public:
    explicit SurfaceWnd(OffscreenSurface& surface) : m_surface(surface) {}
    int paints = 0;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        dc.BitBlt(0, 0, m_surface.width, m_surface.height, m_surface.dc.get(), 0, 0, SRCCOPY);
        ++paints;
    }
    // Reports the background as erased, so the blit is the only drawing done here.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    OffscreenSurface& m_surface;
};

// No channel wraps within 61 x 47: x * 4 reaches 240, y * 5 reaches 230 and (x ^ y) * 3 at most
// 189, so a shift by a column or row shows.
COLORREF PatternAt(int x, int y)
{
    return RGB(uint8_t(x * 4), uint8_t(y * 5), uint8_t((x ^ y) * 3));
}

TEST(Blit, SurfaceOnAWindowReadsBackWithTheSamePixels)
{
    SKIP_WITHOUT_DISPLAY();
    OffscreenSurface surface(61, 47);  // odd width: rows carry padding
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            uint8_t* p = surface.PixelAddress(x, y);
            COLORREF c = PatternAt(x, y);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "blit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 160}));
    SurfaceWnd child(surface);
    ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, RECT{13, 17, 74, 64}, &frame, 1));
    ASSERT_TRUE(testx::WaitViewable(child.m_hWnd));
    // Stays -1 unless the reading callback runs, so a skipped comparison cannot pass as zero
    // mismatches.
    int mismatches = -1;
    auto repaint = [&] {
        child.Invalidate(FALSE);
        int before = child.paints;
        return RunUntil([&] { return child.paints > before; });
    };
    ASSERT_TRUE(testx::CheckOnTop(frame.m_hWnd, repaint, [&] {
        mismatches = 0;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                if (testx::ServerPixel(child.m_hWnd, x, y) != PatternAt(x, y)) {
                    ++mismatches;
                }
            }
        }
    }));
    EXPECT_EQ(mismatches, 0);
}

TEST(Blit, ClientContextCopiesOnlyTheVisiblePart)
{
    SKIP_WITHOUT_DISPLAY();
    OffscreenSurface red(40, 40);
    red.Fill(0x000000FF);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 30, 30}, nullptr, 0));
    ASSERT_TRUE(testx::WaitViewable(wnd.m_hWnd));
    auto draw = [&] {
        CDC* dc = wnd.GetDC();
        // Source and destination partly outside: clipped, never a fault.
        BOOL ok = dc && dc->BitBlt(-10, 10, 60, 60, red.dc.get(), 5, 5, SRCCOPY);
        wnd.ReleaseDC(dc);
        return ok == TRUE;
    };
    // Window pixel (0, 29) comes from source x 0 + 10 + 5 = 15 and y 29 - 10 + 5 = 24, inside the
    // 40 x 40 surface.
    COLORREF corner = 0;
    ASSERT_TRUE(testx::CheckOnTop(wnd.m_hWnd, draw, [&] { corner = testx::ServerPixel(wnd.m_hWnd, 0, 29); }));
    EXPECT_EQ(corner, RGB(255, 0, 0));
}

}  // namespace
