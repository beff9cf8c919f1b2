#include "framework/gl/window_gl_context.h"

#include <windows.h>

struct WindowGlContext::Native {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

namespace {

// Double-buffered RGBA drawn by OpenGL on a window, with a depth buffer of
// 24 bits or more.
bool Suits(const PIXELFORMATDESCRIPTOR& pfd)
{
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    return (pfd.dwFlags & needed) == needed && pfd.iPixelType == PFD_TYPE_RGBA && pfd.cDepthBits >= 24;
}

// The window's pixel format: the one it has (a window gets one only once),
// else the closest to double-buffered RGBA with a 32-bit depth buffer.
// Zero when the window has none or the format does not suit.
int ChooseFormat(HDC dc, PIXELFORMATDESCRIPTOR& pfd)
{
    int format = GetPixelFormat(dc);
    const bool chosen = format != 0;
    if (!chosen) {
        PIXELFORMATDESCRIPTOR wanted{};
        wanted.nSize = sizeof(wanted);
        wanted.nVersion = 1;
        wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        wanted.iPixelType = PFD_TYPE_RGBA;
        wanted.cColorBits = 32;
        wanted.cDepthBits = 32;
        wanted.iLayerType = PFD_MAIN_PLANE;
        format = ChoosePixelFormat(dc, &wanted);
    }
    if (format == 0 || DescribePixelFormat(dc, format, sizeof(pfd), &pfd) == 0 || !Suits(pfd)) {
        return 0;
    }
    if (!chosen && !SetPixelFormat(dc, format, &pfd)) {
        return 0;
    }
    return format;
}

}  // namespace

WindowGlContext::WindowGlContext(std::unique_ptr<Native> native, int depthBits)
    : m_native(std::move(native)), m_depthBits(depthBits)
{
}

std::unique_ptr<WindowGlContext> WindowGlContext::Create(std::uintptr_t window)
{
    const auto hwnd = reinterpret_cast<HWND>(window);
    if (!hwnd || !IsWindow(hwnd)) {
        return nullptr;
    }
    // The context keeps the window's device context for its whole life.
    HDC dc = GetDC(hwnd);
    if (!dc) {
        return nullptr;
    }
    PIXELFORMATDESCRIPTOR pfd{};
    HGLRC context = ChooseFormat(dc, pfd) != 0 ? wglCreateContext(dc) : nullptr;
    if (!context) {
        ReleaseDC(hwnd, dc);
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->window = hwnd;
    native->dc = dc;
    native->context = context;
    return std::unique_ptr<WindowGlContext>(new WindowGlContext(std::move(native), pfd.cDepthBits));
}

WindowGlContext::~WindowGlContext()
{
    if (wglGetCurrentContext() == m_native->context) {
        wglMakeCurrent(nullptr, nullptr);
    }
    wglDeleteContext(m_native->context);
    ReleaseDC(m_native->window, m_native->dc);
}

bool WindowGlContext::MakeCurrent()
{
    // Making it current leaves any other context, whichever kind it is.
    return wglMakeCurrent(m_native->dc, m_native->context) != FALSE;
}

void WindowGlContext::SwapBuffers()
{
    ::SwapBuffers(m_native->dc);
}
