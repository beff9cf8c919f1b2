#pragma once

// Eight pixels in the compiler's vector extensions, for the vector span
// kernels: the lanes' types, and where eight texel positions fall. Included
// by each file that builds the kernels for one set of instructions, inside
// an unnamed namespace there.

#include <cstdint>

namespace {

using Floats = float __attribute__((vector_size(32)));
using Ints = int32_t __attribute__((vector_size(32)));
using Uints = uint32_t __attribute__((vector_size(32)));

constexpr int32_t kLanes = 8;

struct Filter {
    const uint32_t* texels;
    int32_t width;
    int32_t height;
    int32_t stride;
};

// Where eight texel positions fall: the bottom-left texel of the four to
// mix (its index) and the weights of the right and upper ones (0 to 255),
// 0 where the position lies left of or below the picture, so that the
// texels beside it (which FilterTexel clamps to the edge) count for nothing.
struct TexelQuads {
    Ints index;
    Uints fu;
    Uints fv;
};

inline __attribute__((always_inline)) Ints Clamp(Ints value, Ints low, Ints high)
{
    const Ints raised = value < low ? low : value;
    return raised > high ? high : raised;
}

inline __attribute__((always_inline)) TexelQuads LocateTexels(const Filter& filter, Floats u, Floats v)
{
    const Floats low = Floats{} - 1.0f;
    const Floats right = Floats{} + static_cast<float>(filter.width);
    const Floats top = Floats{} + static_cast<float>(filter.height);
    Floats uc = u < low ? low : u;
    uc = right < uc ? right : uc;
    Floats vc = v < low ? low : v;
    vc = top < vc ? top : vc;
    const Ints fixedU = __builtin_convertvector((uc + 1.0f) * 256.0f + 0.5f, Ints);
    const Ints fixedV = __builtin_convertvector((vc + 1.0f) * 256.0f + 0.5f, Ints);
    const Ints column = (fixedU >> 8) - 1;
    const Ints row = (fixedV >> 8) - 1;
    const Ints zero = Ints{};
    const Ints x0 = Clamp(column, zero, zero + (filter.width - 1));
    const Ints y0 = Clamp(row, zero, zero + (filter.height - 1));
    TexelQuads quads;
    quads.index = y0 * filter.stride + x0;
    quads.fu = reinterpret_cast<Uints>(column < 0 ? zero : fixedU & 255);
    quads.fv = reinterpret_cast<Uints>(row < 0 ? zero : fixedV & 255);
    return quads;
}

// LocateTexels for positions inside the picture (TexelInside),
// where its clamps change nothing and are left out.
inline __attribute__((always_inline)) TexelQuads LocateTexelsInside(const Filter& filter, Floats u, Floats v)
{
    const Ints fixedU = __builtin_convertvector((u + 1.0f) * 256.0f + 0.5f, Ints);
    const Ints fixedV = __builtin_convertvector((v + 1.0f) * 256.0f + 0.5f, Ints);
    TexelQuads quads;
    quads.index = ((fixedV >> 8) - 1) * filter.stride + ((fixedU >> 8) - 1);
    quads.fu = reinterpret_cast<Uints>(fixedU & 255);
    quads.fv = reinterpret_cast<Uints>(fixedV & 255);
    return quads;
}

// Whether a texel position lies inside the picture, between its first and
// last texel centres, where LocateTexels's clamps change nothing (a NaN does
// not).
inline bool TexelInside(const Filter& filter, float u, float v)
{
    return u >= 0.0f && u <= static_cast<float>(filter.width - 1) && v >= 0.0f &&
           v <= static_cast<float>(filter.height - 1);
}

}  // namespace
