/*
 * Picks the widest vector kernels the processor supports, once, at the first call.
 */
#include "rasterizer/span_kernels_by_target.h"

bool HasAvx512Kernels()
{
    // All three sets are needed, because the AVX-512 kernels are compiled with each of them
    // enabled.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl");
}

const SpanKernels& ChosenSpanKernels()
{
    static const SpanKernels& chosen = HasAvx512Kernels()               ? Avx512SpanKernels()
                                       : __builtin_cpu_supports("avx2") ? Avx2SpanKernels()
                                                                        : Sse2SpanKernels();
    return chosen;
}
