/*
 * Clears a child window to green through GL and reads the result back from the X server, so what
 * is checked is what the server shows and not GL's own buffer. The context is made only after the
 * child is viewable, and CheckOnTop runs the draw lambda before each readback.
 */
#include "framework/gl/window_gl_context.h"
#include "framework/frame_wnd.h"
#include "tests/framework/x11_test_support.h"

#include <gtest/gtest.h>
#include "framework/gl/gl_api.h"

namespace {

TEST(WindowGlContext, ChildWindowClearsToAColourThatReadsBack)
{
    SKIP_WITHOUT_DISPLAY();
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "gl", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 150}));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "Morph Control", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 90}, &frame, 123));
    ASSERT_TRUE(testx::WaitViewable(child.m_hWnd));
    auto context = WindowGlContext::Create(child.m_hWnd);
    ASSERT_NE(context, nullptr);
    EXPECT_GE(context->DepthBits(), 24);
    ASSERT_TRUE(context->MakeCurrent());
    auto draw = [&] {
        glViewport(0, 0, 100, 80);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        context->SwapBuffers();
        glFinish();
        return true;
    };
    COLORREF samples[3] = {};
    ASSERT_TRUE(testx::CheckOnTop(frame.m_hWnd, draw, [&] {
        // The child is 110 - 10 = 100 wide and 90 - 10 = 80 high, so (99, 79) is its last pixel.
        samples[0] = testx::ServerPixel(child.m_hWnd, 50, 40);
        samples[1] = testx::ServerPixel(child.m_hWnd, 0, 0);
        samples[2] = testx::ServerPixel(child.m_hWnd, 99, 79);
    }));
    for (COLORREF sample : samples) {
        EXPECT_EQ(sample, RGB(0, 255, 0));
    }
}

}  // namespace
