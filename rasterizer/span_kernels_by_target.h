#pragma once

#include "rasterizer/span_kernels.h"

// The vector kernels built for one set of instructions each: SSE2, which
// every x86-64 has, and AVX2, only for a processor that has it.
const SpanKernels& Sse2SpanKernels();
const SpanKernels& Avx2SpanKernels();
