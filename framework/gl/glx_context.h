#pragma once

#include <memory>

class CWnd;

// An OpenGL context on a window through GLX: double-buffered RGBA with a
// depth buffer of 24 or 32 bits, on the visual every framework window has.
class GlxContext {
public:
    // Null when the window has no X window or OpenGL cannot draw on it.
    static std::unique_ptr<GlxContext> Create(CWnd& wnd);
    ~GlxContext();
    GlxContext(const GlxContext&) = delete;
    GlxContext& operator=(const GlxContext&) = delete;

    bool MakeCurrent();
    void SwapBuffers();
    int DepthBits() const { return m_depthBits; }

private:
    GlxContext() = default;

    unsigned long m_window = 0;
    void* m_context = nullptr;
    int m_depthBits = 0;
};
