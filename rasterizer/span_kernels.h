#pragma once

#include "rasterizer/texture.h"

#include <cstdint>

// A run of `count` pixels from `out` to draw from a texture: pixel i shows
// it filtered (FilterTexel) at (u + i dudx, v + i dvdx).
struct SpanJob {
    uint32_t* out;
    int32_t count;
    float u;
    float v;
    float dudx;
    float dvdx;
};

// The two ways a span is drawn: opaque, or blended over the pixels at
// opacity alpha of 255 (BlendTexel). Each set gives the same pixels.
struct SpanKernels {
    void (*fill)(const Texture& texture, const SpanJob& job);
    void (*blend)(const Texture& texture, const SpanJob& job, uint32_t alpha);
};

// One texel at a time: the reference the others agree with.
const SpanKernels& ScalarSpanKernels();
// The fastest this processor runs.
const SpanKernels& ChosenSpanKernels();
