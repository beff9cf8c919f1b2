#pragma once

#include "rasterizer/texture.h"

#include <algorithm>
#include <cstdint>

// Two channel values mixed at weight w of 256 for the second, rounded.
inline uint32_t Lerp256(uint32_t first, uint32_t second, uint32_t w)
{
    return (first * (256 - w) + second * w + 128) >> 8;
}

// The picture filtered at a texel position, texel centres at whole numbers:
// bilinear between the four nearest texels, the position clamped to the
// picture's edge texels and rounded to 1/256 texel; each row's pair mixed
// and rounded, then the two rows.
inline uint32_t FilterTexel(const Texture& texture, float u, float v)
{
    const int32_t width = texture.Width();
    const int32_t height = texture.Height();
    // Clamped to a texel beyond the picture's edges, which filter the edge
    // texel alone; one texel more, so the fixed point below is never negative.
    const float uc = std::min(std::max(u, -1.0f), static_cast<float>(width)) + 1.0f;
    const float vc = std::min(std::max(v, -1.0f), static_cast<float>(height)) + 1.0f;
    const int32_t fixedU = static_cast<int32_t>(uc * 256.0f + 0.5f);
    const int32_t fixedV = static_cast<int32_t>(vc * 256.0f + 0.5f);
    const int32_t column = (fixedU >> 8) - 1;
    const int32_t row = (fixedV >> 8) - 1;
    const uint32_t fu = static_cast<uint32_t>(fixedU & 255);
    const uint32_t fv = static_cast<uint32_t>(fixedV & 255);
    const int32_t x0 = std::clamp(column, 0, width - 1);
    const int32_t x1 = std::clamp(column + 1, 0, width - 1);
    const int32_t y0 = std::clamp(row, 0, height - 1);
    const int32_t y1 = std::clamp(row + 1, 0, height - 1);
    const uint32_t* texels = texture.Texels();
    const size_t stride = static_cast<size_t>(texture.Stride());
    const uint32_t t00 = texels[y0 * stride + x0];
    const uint32_t t10 = texels[y0 * stride + x1];
    const uint32_t t01 = texels[y1 * stride + x0];
    const uint32_t t11 = texels[y1 * stride + x1];
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t bottom = Lerp256((t00 >> shift) & 255, (t10 >> shift) & 255, fu);
        const uint32_t top = Lerp256((t01 >> shift) & 255, (t11 >> shift) & 255, fu);
        result |= Lerp256(bottom, top, fv) << shift;
    }
    return result;
}

// x / 255 nearly, for x up to 255 * 255: (x + x / 256 + 1/2) / 256, as
// OpenGL blends in 8 bits.
inline uint32_t Scale255(uint32_t x)
{
    return (x + (x >> 8) + 128) >> 8;
}

// A texel over a pixel at opacity alpha of 255: texel alpha / 255 plus
// pixel (255 - alpha) / 255 per channel, each part rounded on its own.
inline uint32_t BlendTexel(uint32_t texel, uint32_t pixel, uint32_t alpha)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        result |= (Scale255(((texel >> shift) & 255) * alpha) + Scale255(((pixel >> shift) & 255) * (255 - alpha)))
                  << shift;
    }
    return result;
}
