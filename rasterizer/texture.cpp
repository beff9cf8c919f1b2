/*
 * Repacks three-byte pixels into 32-bit texels in one forward pass, writing the padding as each
 * row and then the picture ends.
 */
#include "rasterizer/texture.h"

#include <algorithm>

void Texture::Load(const Raster& frameRaster)
{
    if (frameRaster.width <= 0 || frameRaster.height <= 0 || frameRaster.pixels == nullptr) {
        m_width = m_height = 0;
        m_texels.clear();
        return;
    }
    m_width = frameRaster.width;
    m_height = frameRaster.height;
    const size_t stride = static_cast<size_t>(Stride());
    m_texels.resize(stride * (m_height + 1));
    uint32_t* out = m_texels.data();
    for (int32_t i = 0; i < m_height; ++i) {
        const uint8_t* in = frameRaster.StoredRow(i);
        for (int32_t x = 0; x < m_width; ++x, in += 3) {
            *out++ = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
        }
        *out = out[-1];
        ++out;
    }
    // For 3 by 2 pixels the stride is 4 and out has reached 8, so texels 4 to 7 go to 8 to 11.
    std::copy(out - stride, out, out);
}
