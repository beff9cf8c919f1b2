/*
 * Makes a GLX context for an existing X window, binds it for drawing and presents its back buffer.
 * Create looks up the connection's own visual, so the window must have been made with that visual.
 * Each method fetches the shared connection again and does nothing useful without it.
 */
#include "framework/gl/window_gl_context.h"

#include "framework/x11/connection.h"

#include <GL/glx.h>

struct WindowGlContext::Native {
    Window window = 0;
    GLXContext context = nullptr;
};

WindowGlContext::WindowGlContext(std::unique_ptr<Native> native, int depthBits)
    : m_native(std::move(native)), m_depthBits(depthBits)
{
}

std::unique_ptr<WindowGlContext> WindowGlContext::Create(std::uintptr_t window)
{
    x11::Connection* c = x11::Get();
    if (!c || !window) {
        return nullptr;
    }
    XVisualInfo pattern{};
    pattern.visualid = c->visualId;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(c->display, VisualIDMask, &pattern, &count);
    if (!info) {
        return nullptr;
    }
    int useGl = 0;
    int doubleBuffer = 0;
    int depth = 0;
    glXGetConfig(c->display, info, GLX_USE_GL, &useGl);
    glXGetConfig(c->display, info, GLX_DOUBLEBUFFER, &doubleBuffer);
    glXGetConfig(c->display, info, GLX_DEPTH_SIZE, &depth);
    // A 16-bit depth buffer is refused; 24 or 32 passes and is what DepthBits() reports.
    if (!useGl || !doubleBuffer || depth < 24) {
        XFree(info);
        return nullptr;
    }
    // X reports protocol errors apart from return values, so a non-null context alone does not
    // prove success.
    x11::ErrorTrap trap(c->display);
    GLXContext context = glXCreateContext(c->display, info, nullptr, True);
    XFree(info);
    if (trap.Failed() || !context) {
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->window = Window(window);
    native->context = context;
    return std::unique_ptr<WindowGlContext>(new WindowGlContext(std::move(native), depth));
}

WindowGlContext::~WindowGlContext()
{
    x11::Connection* c = x11::Get();
    if (!c || !m_native->context) {
        return;
    }
    // GLX puts off destroying a context while it is current, so it is released first; any other
    // current context is left alone.
    if (glXGetCurrentContext() == m_native->context) {
        glXMakeCurrent(c->display, None, nullptr);
    }
    glXDestroyContext(c->display, m_native->context);
}

bool WindowGlContext::MakeCurrent()
{
    x11::Connection* c = x11::Get();
    if (!c) {
        return false;
    }
    x11::ErrorTrap trap(c->display);
    Bool ok = glXMakeCurrent(c->display, m_native->window, m_native->context);
    return !trap.Failed() && ok;
}

void WindowGlContext::SwapBuffers()
{
    if (x11::Connection* c = x11::Get()) {
        glXSwapBuffers(c->display, m_native->window);
    }
}
