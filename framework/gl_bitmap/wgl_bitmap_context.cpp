#include "framework/gl_bitmap/bitmap_gl_context.h"

#include <windows.h>

// A 32-bit bottom-up DIB section selected into a memory device context,
// which the context draws into. 32 bits: 24-bit DIBs drawn by OpenGL come
// back with red and blue swapped under wine.
struct BitmapGlContext::Native {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    void* bits = nullptr;
    HGLRC context = nullptr;

    ~Native()
    {
        if (context) {
            if (wglGetCurrentContext() == context) {
                wglMakeCurrent(nullptr, nullptr);
            }
            wglDeleteContext(context);
        }
        if (oldBitmap) {
            SelectObject(dc, oldBitmap);
        }
        if (bitmap) {
            DeleteObject(bitmap);
        }
        if (dc) {
            DeleteDC(dc);
        }
    }
};

namespace {

// What a context drawing into a bitmap needs; no depth buffer, as with the
// off-screen context on Linux: the presenters draw every vertex at z = 0 with
// the test GL_LEQUAL, which every fragment passes.
bool Suits(const PIXELFORMATDESCRIPTOR& pfd)
{
    const DWORD needed = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    return (pfd.dwFlags & needed) == needed && pfd.iPixelType == PFD_TYPE_RGBA && pfd.cColorBits == 32;
}

}  // namespace

BitmapGlContext::BitmapGlContext(std::unique_ptr<Native> native, int width, int height)
    : m_native(std::move(native)), m_width(width), m_height(height)
{
}

std::unique_ptr<BitmapGlContext> BitmapGlContext::Create(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->dc = CreateCompatibleDC(nullptr);
    if (!native->dc) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    native->bitmap = CreateDIBSection(native->dc, &info, DIB_RGB_COLORS, &native->bits, nullptr, 0);
    if (!native->bitmap || !native->bits) {
        return nullptr;
    }
    native->oldBitmap = SelectObject(native->dc, native->bitmap);

    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof(wanted);
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    wanted.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(native->dc, &wanted);
    PIXELFORMATDESCRIPTOR pfd{};
    if (format == 0 || DescribePixelFormat(native->dc, format, sizeof(pfd), &pfd) == 0 || !Suits(pfd) ||
        !SetPixelFormat(native->dc, format, &pfd)) {
        return nullptr;
    }
    native->context = wglCreateContext(native->dc);
    if (!native->context) {
        return nullptr;
    }
    return std::unique_ptr<BitmapGlContext>(new BitmapGlContext(std::move(native), width, height));
}

BitmapGlContext::~BitmapGlContext() = default;

bool BitmapGlContext::MakeCurrent()
{
    // Making it current leaves any other context, whichever kind it is.
    return wglMakeCurrent(m_native->dc, m_native->context) != FALSE;
}

const uint8_t* BitmapGlContext::Pixels() const
{
    // GDI may still hold drawing to the bitmap in its batch.
    GdiFlush();
    return static_cast<const uint8_t*>(m_native->bits);
}
