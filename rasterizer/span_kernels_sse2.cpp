/*
 * Fills the kernel table with the included vector span functions, here compiled without raising
 * the instruction target.
 */
#include "rasterizer/span_kernels_by_target.h"

#include "rasterizer/vector_mixing.h"
#include "rasterizer/vector_span_kernels.h"

const SpanKernels& Sse2SpanKernels()
{
    static const SpanKernels kernels{FillSpanVector, BlendSpanVector, CrossFadeSpanVector};
    return kernels;
}
