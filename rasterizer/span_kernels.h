#pragma once

#include "rasterizer/texture.h"

#include <cstdint>

// A run of `count` pixels from `out` to draw from a texture: pixel i shows
// it filtered (FilterTexel) at (u + (first + i) dudx, v + (first + i) dvdx),
// the run being pixels first onward of a span whose first shows (u, v).
struct SpanJob {
    uint32_t* out;
    int32_t count;
    float u;
    float v;
    float dudx;
    float dvdx;
    int32_t first = 0;
};

// The ways a span is drawn: opaque, blended over the pixels at opacity
// alpha of 255 (BlendTexel), or both at once: a filled from texture a with
// b blended over it, what fill then blend would leave, in one go (the jobs'
// out and count alike). Each set gives the same pixels.
struct SpanKernels {
    void (*fill)(const Texture& texture, const SpanJob& job);
    void (*blend)(const Texture& texture, const SpanJob& job, uint32_t alpha);
    void (*crossFade)(const Texture& a, const SpanJob& jobA, const Texture& b, const SpanJob& jobB, uint32_t alpha);
};

// One texel at a time: the reference the others agree with.
const SpanKernels& ScalarSpanKernels();
// The fastest this processor runs.
const SpanKernels& ChosenSpanKernels();
