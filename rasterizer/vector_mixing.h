#pragma once

// The four texels of each of eight positions mixed, and eight texels
// blended over pixels, in the vector extensions alone: every lane computes
// what FilterTexel and BlendTexel compute, the same sums in the same order.

#include "rasterizer/vector_texels.h"

#include <cstdint>

namespace {

inline __attribute__((always_inline)) Uints Gather(const uint32_t* texels, Ints index)
{
    Uints result;
    for (int32_t lane = 0; lane < kLanes; ++lane) {
        result[lane] = texels[index[lane]];
    }
    return result;
}

inline __attribute__((always_inline)) Uints Scale255(Uints x)
{
    return (x + (x >> 8) + 128) >> 8;
}

inline __attribute__((always_inline)) Uints Lerp256(Uints first, Uints second, Uints w, Uints rest)
{
    return (first * rest + second * w + 128) >> 8;
}

// One channel of the four texels mixed by the weights.
inline __attribute__((always_inline)) Uints Mix(Uints t00, Uints t10, Uints t01, Uints t11, Uints fu, Uints gu,
                                                Uints fv, Uints gv, int shift)
{
    const Uints bottom = Lerp256((t00 >> shift) & 255, (t10 >> shift) & 255, fu, gu);
    const Uints top = Lerp256((t01 >> shift) & 255, (t11 >> shift) & 255, fu, gu);
    return Lerp256(bottom, top, fv, gv);
}

// Eight texel positions, located, filtered as FilterTexel filters one.
inline __attribute__((always_inline)) Uints MixTexels(const Filter& filter, const TexelQuads& quads)
{
    const Uints t00 = Gather(filter.texels, quads.index);
    const Uints t10 = Gather(filter.texels, quads.index + 1);
    const Uints t01 = Gather(filter.texels, quads.index + filter.stride);
    const Uints t11 = Gather(filter.texels, quads.index + filter.stride + 1);
    const Uints gu = 256 - quads.fu;
    const Uints gv = 256 - quads.fv;
    return Mix(t00, t10, t01, t11, quads.fu, gu, quads.fv, gv, 0) |
           Mix(t00, t10, t01, t11, quads.fu, gu, quads.fv, gv, 8) << 8 |
           Mix(t00, t10, t01, t11, quads.fu, gu, quads.fv, gv, 16) << 16;
}

inline __attribute__((always_inline)) Uints BlendChannel(Uints texel, Uints pixel, uint32_t alpha, int shift)
{
    return Scale255(((texel >> shift) & 255) * alpha) + Scale255(((pixel >> shift) & 255) * (255 - alpha));
}

inline __attribute__((always_inline)) Uints BlendTexels(Uints texel, Uints pixel, uint32_t alpha)
{
    return BlendChannel(texel, pixel, alpha, 0) | BlendChannel(texel, pixel, alpha, 8) << 8 |
           BlendChannel(texel, pixel, alpha, 16) << 16;
}

// What the span kernels take from a file's mixing: eight pixels filtered,
// blended over eight pixels, or one texture's over the other's.
inline __attribute__((always_inline)) Uints FilterEight(const Filter& filter, const TexelQuads& quads)
{
    return MixTexels(filter, quads);
}

inline __attribute__((always_inline)) Uints BlendEight(const Filter& filter, const TexelQuads& quads, Uints pixels,
                                                       uint32_t alpha)
{
    return BlendTexels(MixTexels(filter, quads), pixels, alpha);
}

inline __attribute__((always_inline)) Uints CrossFadeEight(const Filter& filterA, const TexelQuads& quadsA,
                                                           const Filter& filterB, const TexelQuads& quadsB,
                                                           uint32_t alpha)
{
    return BlendTexels(MixTexels(filterB, quadsB), MixTexels(filterA, quadsA), alpha);
}

}  // namespace
