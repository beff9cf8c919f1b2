#include "framework/gl_bitmap/bitmap_gl_context.h"

#include "framework/gl/current_context.h"

#include <GL/osmesa.h>

#include <vector>

struct BitmapGlContext::Native {
    OSMesaContext context = nullptr;
    std::vector<uint8_t> pixels;
};

BitmapGlContext::BitmapGlContext(std::unique_ptr<Native> native, int width, int height)
    : m_native(std::move(native)), m_width(width), m_height(height)
{
}

std::unique_ptr<BitmapGlContext> BitmapGlContext::Create(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    // BGRA: this Mesa fails to make BGR current and renders RGB wrongly.
    // No depth buffer: the presenters draw every vertex at z = 0 with the
    // test GL_LEQUAL, so every fragment passes it, as every fragment passes
    // without a buffer; one would take 4 bytes a pixel, 400 MB at 10000 x 10000.
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, 0, 0, 0, nullptr);
    if (!context) {
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->context = context;
    native->pixels.assign(size_t(width) * height * 4, 0);
    return std::unique_ptr<BitmapGlContext>(new BitmapGlContext(std::move(native), width, height));
}

BitmapGlContext::~BitmapGlContext()
{
    if (OSMesaGetCurrentContext() == m_native->context) {
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    }
    OSMesaDestroyContext(m_native->context);
}

bool BitmapGlContext::MakeCurrent()
{
    // Only one context is current at a time, whichever kind it is.
    ReleaseCurrentContext();
    return OSMesaMakeCurrent(m_native->context, m_native->pixels.data(), GL_UNSIGNED_BYTE, m_width, m_height) != 0;
}

const uint8_t* BitmapGlContext::Pixels() const
{
    return m_native->pixels.data();
}
