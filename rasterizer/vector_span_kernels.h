#pragma once

// The span kernels on eight pixels at a time, from the FilterEight,
// BlendEight and CrossFadeEight included before (vector_mixing.h, or
// vector_channel_mixing.h over a file's own mixing).

#include "rasterizer/span_kernels.h"
#include "rasterizer/texture.h"
#include "rasterizer/vector_texels.h"

#include <cstdint>
#include <cstring>

namespace {

const Floats kLaneSteps = {0, 1, 2, 3, 4, 5, 6, 7};

// The steps from the span's first pixel of the job's first eight pixels.
inline __attribute__((always_inline)) Floats FirstSteps(const SpanJob& job)
{
    return kLaneSteps + static_cast<float>(job.first);
}

// Where the eight pixels `step` from the span's first fall in the texture;
// with kInside, for a job whose every position lies inside the picture.
template <bool kInside>
inline __attribute__((always_inline)) TexelQuads LocateLanes(const Filter& filter, const SpanJob& job, Floats step)
{
    const Floats u = job.u + job.dudx * step;
    const Floats v = job.v + job.dvdx * step;
    return kInside ? LocateTexelsInside(filter, u, v) : LocateTexels(filter, u, v);
}

// Whether every position the kernels locate for a job, up to the end of its
// last eight, lies inside the picture: the positions run along a line, so
// the first and the last tell.
inline bool JobInside(const Filter& filter, const SpanJob& job)
{
    const float first = static_cast<float>(job.first);
    const float last = static_cast<float>(job.first + (job.count - 1) / kLanes * kLanes) + (kLanes - 1);
    return TexelInside(filter, job.u + job.dudx * first, job.v + job.dvdx * first) &&
           TexelInside(filter, job.u + job.dudx * last, job.v + job.dvdx * last);
}

// The first `count` pixels of eight, up to all of them, from memory and into
// it; the others read as 0.
inline __attribute__((always_inline)) Uints LoadLanes(const uint32_t* in, int32_t count)
{
    Uints pixels = Uints{};
    if (count >= kLanes) {
        std::memcpy(&pixels, in, sizeof pixels);
    } else {
        std::memcpy(&pixels, in, sizeof(uint32_t) * count);
    }
    return pixels;
}

inline __attribute__((always_inline)) void StoreLanes(uint32_t* out, Uints pixels, int32_t count)
{
    if (count >= kLanes) {
        std::memcpy(out, &pixels, sizeof pixels);
    } else {
        std::memcpy(out, &pixels, sizeof(uint32_t) * count);
    }
}

// The kernels, eight pixels at a time; of the last eight only those of
// the span are written (the others' positions stay finite and clamped).
// The next eight are located while the present ones are mixed; their steps,
// whole numbers, are the present ones' plus eight exactly.
template <bool kInside>
void FillSpanLanes(const Filter& filter, const SpanJob& job)
{
    Floats step = FirstSteps(job);
    TexelQuads next = LocateLanes<kInside>(filter, job, step);
    for (int32_t i = 0; i < job.count; i += kLanes) {
        const TexelQuads quads = next;
        step += static_cast<float>(kLanes);
        next = LocateLanes<kInside>(filter, job, step);
        StoreLanes(job.out + i, FilterEight(filter, quads), job.count - i);
    }
}

template <bool kInside>
void BlendSpanLanes(const Filter& filter, const SpanJob& job, uint32_t alpha)
{
    Floats step = FirstSteps(job);
    TexelQuads next = LocateLanes<kInside>(filter, job, step);
    for (int32_t i = 0; i < job.count; i += kLanes) {
        const TexelQuads quads = next;
        step += static_cast<float>(kLanes);
        next = LocateLanes<kInside>(filter, job, step);
        const Uints pixels = LoadLanes(job.out + i, job.count - i);
        StoreLanes(job.out + i, BlendEight(filter, quads, pixels, alpha), job.count - i);
    }
}

template <bool kInside>
void CrossFadeSpanLanes(const Filter& filterA, const SpanJob& jobA, const Filter& filterB, const SpanJob& jobB,
                        uint32_t alpha)
{
    Floats stepA = FirstSteps(jobA);
    Floats stepB = FirstSteps(jobB);
    TexelQuads nextA = LocateLanes<kInside>(filterA, jobA, stepA);
    TexelQuads nextB = LocateLanes<kInside>(filterB, jobB, stepB);
    for (int32_t i = 0; i < jobA.count; i += kLanes) {
        const TexelQuads quadsA = nextA;
        const TexelQuads quadsB = nextB;
        stepA += static_cast<float>(kLanes);
        stepB += static_cast<float>(kLanes);
        nextA = LocateLanes<kInside>(filterA, jobA, stepA);
        nextB = LocateLanes<kInside>(filterB, jobB, stepB);
        StoreLanes(jobA.out + i, CrossFadeEight(filterA, quadsA, filterB, quadsB, alpha), jobA.count - i);
    }
}

inline Filter FilterOf(const Texture& texture)
{
    return {texture.Texels(), texture.Width(), texture.Height(), texture.Stride()};
}

void FillSpanVector(const Texture& texture, const SpanJob& job)
{
    const Filter filter = FilterOf(texture);
    if (JobInside(filter, job)) {
        FillSpanLanes<true>(filter, job);
    } else {
        FillSpanLanes<false>(filter, job);
    }
}

void BlendSpanVector(const Texture& texture, const SpanJob& job, uint32_t alpha)
{
    const Filter filter = FilterOf(texture);
    if (JobInside(filter, job)) {
        BlendSpanLanes<true>(filter, job, alpha);
    } else {
        BlendSpanLanes<false>(filter, job, alpha);
    }
}

void CrossFadeSpanVector(const Texture& a, const SpanJob& jobA, const Texture& b, const SpanJob& jobB, uint32_t alpha)
{
    const Filter filterA = FilterOf(a);
    const Filter filterB = FilterOf(b);
    if (JobInside(filterA, jobA) && JobInside(filterB, jobB)) {
        CrossFadeSpanLanes<true>(filterA, jobA, filterB, jobB, alpha);
    } else {
        CrossFadeSpanLanes<false>(filterA, jobA, filterB, jobB, alpha);
    }
}

}  // namespace
