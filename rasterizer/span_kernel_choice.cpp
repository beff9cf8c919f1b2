#include "rasterizer/span_kernels_by_target.h"

const SpanKernels& ChosenSpanKernels()
{
    static const SpanKernels& chosen = __builtin_cpu_supports("avx2") ? Avx2SpanKernels() : Sse2SpanKernels();
    return chosen;
}
