#pragma once

// The span kernels on eight pixels at a time, in the compiler's vector
// extensions: included once by each file that builds them for one set of
// instructions, inside an unnamed namespace there. Every lane computes what
// FilterTexel and BlendTexel compute, the same operations in the same order.

#include "rasterizer/span_kernels.h"
#include "rasterizer/texture.h"

#include <cstdint>
#include <cstring>

namespace {

using Floats = float __attribute__((vector_size(32)));
using Ints = int32_t __attribute__((vector_size(32)));
using Uints = uint32_t __attribute__((vector_size(32)));

constexpr int32_t kLanes = 8;

inline __attribute__((always_inline)) Uints Gather(const uint32_t* texels, Ints index)
{
#ifdef __AVX2__
    return reinterpret_cast<Uints>(
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), reinterpret_cast<__m256i>(index), 4));
#else
    Uints result;
    for (int32_t lane = 0; lane < kLanes; ++lane) {
        result[lane] = texels[index[lane]];
    }
    return result;
#endif
}

inline __attribute__((always_inline)) Ints Clamp(Ints value, Ints low, Ints high)
{
    const Ints raised = value < low ? low : value;
    return raised > high ? high : raised;
}

inline __attribute__((always_inline)) Uints Scale255(Uints x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

struct Filter {
    const uint32_t* texels;
    int32_t width;
    int32_t height;
};

// Eight texel positions filtered as FilterTexel filters one.
inline __attribute__((always_inline)) Uints FilterTexels(const Filter& filter, Floats u, Floats v)
{
    const Floats low = Floats{} - 1.0f;
    const Floats right = Floats{} + static_cast<float>(filter.width);
    const Floats top = Floats{} + static_cast<float>(filter.height);
    Floats uc = u < low ? low : u;
    uc = right < uc ? right : uc;
    Floats vc = v < low ? low : v;
    vc = top < vc ? top : vc;
    const Ints fixedU = __builtin_convertvector((uc + 1.0f) * 4096.0f, Ints);
    const Ints fixedV = __builtin_convertvector((vc + 1.0f) * 4096.0f, Ints);
    const Ints column = (fixedU >> 12) - 1;
    const Ints row = (fixedV >> 12) - 1;
    const Uints fu = reinterpret_cast<Uints>(fixedU & 4095);
    const Uints fv = reinterpret_cast<Uints>(fixedV & 4095);
    const Ints zero = Ints{};
    const Ints lastColumn = zero + (filter.width - 1);
    const Ints lastRow = zero + (filter.height - 1);
    const Ints x0 = Clamp(column, zero, lastColumn);
    const Ints x1 = Clamp(column + 1, zero, lastColumn);
    const Ints y0 = Clamp(row, zero, lastRow) * filter.width;
    const Ints y1 = Clamp(row + 1, zero, lastRow) * filter.width;
    const Uints t00 = Gather(filter.texels, y0 + x0);
    const Uints t10 = Gather(filter.texels, y0 + x1);
    const Uints t01 = Gather(filter.texels, y1 + x0);
    const Uints t11 = Gather(filter.texels, y1 + x1);
    const Uints gu = 4096 - fu;
    const Uints gv = 4096 - fv;
    Uints result = Uints{};
    for (int shift = 0; shift < 24; shift += 8) {
        const Uints bottom = ((t00 >> shift) & 255) * gu + ((t10 >> shift) & 255) * fu;
        const Uints top = ((t01 >> shift) & 255) * gu + ((t11 >> shift) & 255) * fu;
        result |= ((bottom * gv + top * fv + (1u << 23)) >> 24) << shift;
    }
    return result;
}

inline __attribute__((always_inline)) Uints BlendTexels(Uints texel, Uints pixel, uint32_t alpha)
{
    Uints result = Uints{};
    for (int shift = 0; shift < 24; shift += 8) {
        result |= (Scale255(((texel >> shift) & 255) * alpha) + Scale255(((pixel >> shift) & 255) * (255 - alpha)))
                  << shift;
    }
    return result;
}

const Floats kLaneSteps = {0, 1, 2, 3, 4, 5, 6, 7};

// The kernels, eight pixels at a time; of the last eight only those of
// the span are written (the others' positions stay finite and clamped).
void FillSpanVector(const Texture& texture, const SpanJob& job)
{
    const Filter filter{texture.Texels(), texture.Width(), texture.Height()};
    for (int32_t i = 0; i < job.count; i += kLanes) {
        const Floats step = kLaneSteps + static_cast<float>(i);
        const Uints texels = FilterTexels(filter, job.u + job.dudx * step, job.v + job.dvdx * step);
        const int32_t lanes = job.count - i < kLanes ? job.count - i : kLanes;
        std::memcpy(job.out + i, &texels, sizeof(uint32_t) * lanes);
    }
}

void BlendSpanVector(const Texture& texture, const SpanJob& job, uint32_t alpha)
{
    const Filter filter{texture.Texels(), texture.Width(), texture.Height()};
    for (int32_t i = 0; i < job.count; i += kLanes) {
        const Floats step = kLaneSteps + static_cast<float>(i);
        const Uints texels = FilterTexels(filter, job.u + job.dudx * step, job.v + job.dvdx * step);
        const int32_t lanes = job.count - i < kLanes ? job.count - i : kLanes;
        Uints pixels = Uints{};
        std::memcpy(&pixels, job.out + i, sizeof(uint32_t) * lanes);
        const Uints blended = BlendTexels(texels, pixels, alpha);
        std::memcpy(job.out + i, &blended, sizeof(uint32_t) * lanes);
    }
}

}  // namespace
