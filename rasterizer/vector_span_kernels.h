#pragma once

// The span kernels on eight pixels at a time, from the FilterEight,
// BlendEight and CrossFadeEight included before (vector_mixing.h, or a
// file's own).

#include "rasterizer/span_kernels.h"
#include "rasterizer/texture.h"
#include "rasterizer/vector_texels.h"

#include <cstdint>
#include <cstring>

namespace {

const Floats kLaneSteps = {0, 1, 2, 3, 4, 5, 6, 7};

// Where the eight pixels from pixel i of a job fall in the texture.
inline __attribute__((always_inline)) TexelQuads LocateLanes(const Filter& filter, const SpanJob& job, int32_t i)
{
    const Floats step = kLaneSteps + static_cast<float>(job.first + i);
    return LocateTexels(filter, job.u + job.dudx * step, job.v + job.dvdx * step);
}

// The kernels, eight pixels at a time; of the last eight only those of
// the span are written (the others' positions stay finite and clamped).
// The next eight are located while the present ones are mixed.
void FillSpanVector(const Texture& texture, const SpanJob& job)
{
    const Filter filter{texture.Texels(), texture.Width(), texture.Height(), texture.Stride()};
    TexelQuads next = LocateLanes(filter, job, 0);
    for (int32_t i = 0; i < job.count; i += kLanes) {
        const TexelQuads quads = next;
        next = LocateLanes(filter, job, i + kLanes);
        const Uints texels = FilterEight(filter, quads);
        if (job.count - i >= kLanes) {
            std::memcpy(job.out + i, &texels, sizeof texels);
        } else {
            std::memcpy(job.out + i, &texels, sizeof(uint32_t) * (job.count - i));
        }
    }
}

void BlendSpanVector(const Texture& texture, const SpanJob& job, uint32_t alpha)
{
    const Filter filter{texture.Texels(), texture.Width(), texture.Height(), texture.Stride()};
    TexelQuads next = LocateLanes(filter, job, 0);
    for (int32_t i = 0; i < job.count; i += kLanes) {
        const TexelQuads quads = next;
        next = LocateLanes(filter, job, i + kLanes);
        Uints pixels = Uints{};
        if (job.count - i >= kLanes) {
            std::memcpy(&pixels, job.out + i, sizeof pixels);
            const Uints blended = BlendEight(filter, quads, pixels, alpha);
            std::memcpy(job.out + i, &blended, sizeof blended);
        } else {
            std::memcpy(&pixels, job.out + i, sizeof(uint32_t) * (job.count - i));
            const Uints blended = BlendEight(filter, quads, pixels, alpha);
            std::memcpy(job.out + i, &blended, sizeof(uint32_t) * (job.count - i));
        }
    }
}

void CrossFadeSpanVector(const Texture& a, const SpanJob& jobA, const Texture& b, const SpanJob& jobB, uint32_t alpha)
{
    const Filter filterA{a.Texels(), a.Width(), a.Height(), a.Stride()};
    const Filter filterB{b.Texels(), b.Width(), b.Height(), b.Stride()};
    TexelQuads nextA = LocateLanes(filterA, jobA, 0);
    TexelQuads nextB = LocateLanes(filterB, jobB, 0);
    for (int32_t i = 0; i < jobA.count; i += kLanes) {
        const TexelQuads quadsA = nextA;
        const TexelQuads quadsB = nextB;
        nextA = LocateLanes(filterA, jobA, i + kLanes);
        nextB = LocateLanes(filterB, jobB, i + kLanes);
        const Uints blended = CrossFadeEight(filterA, quadsA, filterB, quadsB, alpha);
        if (jobA.count - i >= kLanes) {
            std::memcpy(jobA.out + i, &blended, sizeof blended);
        } else {
            std::memcpy(jobA.out + i, &blended, sizeof(uint32_t) * (jobA.count - i));
        }
    }
}

}  // namespace
