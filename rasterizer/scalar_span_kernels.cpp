#include "rasterizer/span_kernels.h"
#include "rasterizer/texel_filter.h"

namespace {

void FillSpanScalar(const Texture& texture, const SpanJob& job)
{
    for (int32_t i = 0; i < job.count; ++i) {
        const float step = static_cast<float>(i);
        job.out[i] = FilterTexel(texture, job.u + job.dudx * step, job.v + job.dvdx * step);
    }
}

void BlendSpanScalar(const Texture& texture, const SpanJob& job, uint32_t alpha)
{
    for (int32_t i = 0; i < job.count; ++i) {
        const float step = static_cast<float>(i);
        job.out[i] =
            BlendTexel(FilterTexel(texture, job.u + job.dudx * step, job.v + job.dvdx * step), job.out[i], alpha);
    }
}

}  // namespace

const SpanKernels& ScalarSpanKernels()
{
    static const SpanKernels kernels{FillSpanScalar, BlendSpanScalar};
    return kernels;
}
