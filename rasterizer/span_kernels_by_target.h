#pragma once

#include "rasterizer/span_kernels.h"

// The vector kernels built for one set of instructions each: SSE2, which
// every x86-64 has; AVX2, and AVX-512 (its foundation, byte and word, and
// vector length sets), only for a processor that has them.
const SpanKernels& Sse2SpanKernels();
const SpanKernels& Avx2SpanKernels();
const SpanKernels& Avx512SpanKernels();

// Whether this processor runs the AVX-512 kernels.
bool HasAvx512Kernels();
