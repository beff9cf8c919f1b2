#include "rasterizer/span_kernels_by_target.h"

#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")
#include "rasterizer/vector_span_kernels.h"
#pragma GCC pop_options

const SpanKernels& Avx2SpanKernels()
{
    static const SpanKernels kernels{FillSpanVector, BlendSpanVector};
    return kernels;
}
