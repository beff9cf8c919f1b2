#include "framework/gl/osmesa_context.h"

#include "framework/gl/current_context.h"

#include <GL/osmesa.h>

namespace {

constexpr int kMaxSide = 16384;

}  // namespace

std::unique_ptr<OsMesaContext> OsMesaContext::Create(int width, int height)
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
    std::unique_ptr<OsMesaContext> result(new OsMesaContext);
    result->m_context = context;
    result->m_width = width;
    result->m_height = height;
    result->m_pixels.assign(size_t(width) * height * 4, 0);
    return result;
}

OsMesaContext::~OsMesaContext()
{
    auto context = static_cast<OSMesaContext>(m_context);
    if (OSMesaGetCurrentContext() == context) {
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    }
    OSMesaDestroyContext(context);
}

bool OsMesaContext::MakeCurrent()
{
    // Only one context is current at a time, whichever kind it is.
    ReleaseCurrentContext();
    return OSMesaMakeCurrent(static_cast<OSMesaContext>(m_context), m_pixels.data(), GL_UNSIGNED_BYTE, m_width,
                             m_height) != 0;
}

void OsMesaContext::CopyToBgr(uint8_t* bits, int stride) const
{
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* from = m_pixels.data() + size_t(y) * m_width * 4;
        uint8_t* to = bits + size_t(y) * stride;
        for (int x = 0; x < m_width; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
}
