#include "rasterizer/span_kernels.h"

const SpanKernels& ChosenSpanKernels()
{
    return ScalarSpanKernels();
}
