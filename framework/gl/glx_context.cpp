/*
 * Ties a GLX context to an existing window and remembers both handles. Create works from the
 * visual of the shared X connection and gives up with null at the first thing it cannot get.
 * Drawing needs MakeCurrent first; SwapBuffers then shows the back buffer. The connection is
 * fetched again in each call, and without one the calls do nothing or report failure.
 */
#include "framework/gl/glx_context.h"

#include "framework/gl/current_context.h"
#include "framework/wnd.h"
#include "framework/x11/connection.h"

#include <GL/glx.h>
#include <GL/osmesa.h>

std::unique_ptr<GlxContext> GlxContext::Create(CWnd& wnd)
{
    x11::Connection* c = x11::Get();
    if (!c || !wnd.m_hWnd) {
        return nullptr;
    }
    XVisualInfo pattern{};
    // GLX needs a context whose visual matches the window's, so the visual is looked up by its id,
    // not chosen by wanted features.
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
    if (!useGl || !doubleBuffer || depth < 24) {
        XFree(info);
        return nullptr;
    }
    x11::ErrorTrap trap(c->display);
    GLXContext context = glXCreateContext(c->display, info, nullptr, True);
    XFree(info);
    // GLX may report a failure as an X error instead of a null context, so both are tested.
    if (trap.Failed() || !context) {
        return nullptr;
    }
    std::unique_ptr<GlxContext> result(new GlxContext);
    result->m_window = wnd.m_hWnd;
    result->m_context = context;
    result->m_depthBits = depth;
    return result;
}

GlxContext::~GlxContext()
{
    x11::Connection* c = x11::Get();
    if (!c || !m_context) {
        return;
    }
    auto context = static_cast<GLXContext>(m_context);
    // GLX puts off destroying a context that is still current, so it is released first.
    if (glXGetCurrentContext() == context) {
        glXMakeCurrent(c->display, None, nullptr);
    }
    glXDestroyContext(c->display, context);
}

bool GlxContext::MakeCurrent()
{
    x11::Connection* c = x11::Get();
    if (!c) {
        return false;
    }
    // Only one context is current at a time, whichever kind it is.
    if (OSMesaGetCurrentContext()) {
        ReleaseCurrentContext();
    }
    x11::ErrorTrap trap(c->display);
    Bool ok = glXMakeCurrent(c->display, Window(m_window), static_cast<GLXContext>(m_context));
    return !trap.Failed() && ok;
}

void GlxContext::SwapBuffers()
{
    if (x11::Connection* c = x11::Get()) {
        glXSwapBuffers(c->display, Window(m_window));
    }
}
