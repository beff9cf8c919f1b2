/*
 * Copies BGRA rows to BGR, dropping alpha: at width 5, source rows lie 20 bytes apart, target rows
 * 15 plus padding, so stride 16.
 */
#include "framework/gl_bitmap/bitmap_gl_context.h"

#include <cstddef>

void BitmapGlContext::CopyToBgr(uint8_t* bits, int stride) const
{
    const uint8_t* pixels = Pixels();
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* from = pixels + size_t(y) * m_width * 4;
        uint8_t* to = bits + size_t(y) * stride;
        for (int x = 0; x < m_width; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
}
