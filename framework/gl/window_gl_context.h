#pragma once

#include <cstdint>
#include <memory>

// An OpenGL context on a window: double-buffered RGBA with a depth buffer
// of 24 or 32 bits. GLX on the visual every framework window has on X11,
// WGL on the window's device context on Windows.
class WindowGlContext {
public:
    // `window` is the window's native handle (an X window id, an HWND).
    // Null when there is no window or OpenGL cannot draw on it.
    static std::unique_ptr<WindowGlContext> Create(std::uintptr_t window);
    ~WindowGlContext();
    WindowGlContext(const WindowGlContext&) = delete;
    WindowGlContext& operator=(const WindowGlContext&) = delete;

    bool MakeCurrent();
    void SwapBuffers();
    int DepthBits() const { return m_depthBits; }

private:
    struct Native;

    WindowGlContext(std::unique_ptr<Native> native, int depthBits);

    std::unique_ptr<Native> m_native;
    int m_depthBits = 0;
};
