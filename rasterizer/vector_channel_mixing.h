#pragma once

// FilterEight, BlendEight and CrossFadeEight for the span kernels, from a
// file's own mixing in 16-bit channel lanes, included before: MixChannels
// (eight texel positions filtered, as channels), Blend (channels over
// channels, packed), Packed and Unpacked (channels to and from pixels).

#include "rasterizer/vector_texels.h"

#include <cstdint>

namespace {

inline __attribute__((always_inline)) Uints FilterEight(const Filter& filter, const TexelQuads& quads)
{
    return Packed(MixChannels(filter, quads));
}

inline __attribute__((always_inline)) Uints BlendEight(const Filter& filter, const TexelQuads& quads, Uints pixels,
                                                       uint32_t alpha)
{
    return Blend(MixChannels(filter, quads), Unpacked(pixels), alpha);
}

inline __attribute__((always_inline)) Uints CrossFadeEight(const Filter& filterA, const TexelQuads& quadsA,
                                                           const Filter& filterB, const TexelQuads& quadsB,
                                                           uint32_t alpha)
{
    return Blend(MixChannels(filterB, quadsB), MixChannels(filterA, quadsA), alpha);
}

}  // namespace
