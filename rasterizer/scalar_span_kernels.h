#pragma once

#include "rasterizer/span_kernels.h"

// The spans one texel at a time; also the vector kernels' last few pixels.
void FillSpanScalar(const Texture& texture, const SpanJob& job);
void BlendSpanScalar(const Texture& texture, const SpanJob& job, uint32_t alpha);
