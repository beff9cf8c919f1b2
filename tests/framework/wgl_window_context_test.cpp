// The window context on Windows: a child window of a frame, drawn by WGL
// into its back buffer and swapped.
#include "framework/frame_wnd.h"
#include "framework/gl/gl_api.h"
#include "framework/gl/window_gl_context.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(WglWindowContext, RefusesNoWindow)
{
    EXPECT_EQ(WindowGlContext::Create(0), nullptr);
}

TEST(WglWindowContext, ChildWindowClearsToAColourThatReadsBack)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "gl", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 150}));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "Morph Control", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 90}, &frame, 123));
    auto context = WindowGlContext::Create(child.m_hWnd);
    ASSERT_NE(context, nullptr);
    EXPECT_GE(context->DepthBits(), 24);
    ASSERT_TRUE(context->MakeCurrent());
    // A context's first viewport is its drawable: the child's client area.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 80);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    // Drawing goes to the back buffer, which the swap then shows.
    glReadBuffer(GL_BACK);
    const std::array<std::array<int, 2>, 3> points{{{50, 40}, {0, 0}, {99, 79}}};
    for (const auto& [x, y] : points) {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(rgba[0], 0) << x << "," << y;
        EXPECT_EQ(rgba[1], 255) << x << "," << y;
        EXPECT_EQ(rgba[2], 0) << x << "," << y;
    }
    context->SwapBuffers();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    context.reset();
    child.DestroyWindow();
    frame.DestroyWindow();
}

}  // namespace
