/*
 * Draws spans one pixel at a time through FilterTexel and BlendTexel, and hands the three loops
 * out as one table of function pointers.
 */
#include "rasterizer/span_kernels.h"
#include "rasterizer/texel_filter.h"

namespace {

void FillSpanScalar(const Texture& texture, const SpanJob& job)
{
    for (int32_t i = 0; i < job.count; ++i) {
        // Each position is computed from the span's start rather than accumulated, so rounding
        // errors don't build up along the run: with first 8, pixel 2 lies 10 steps from (u, v).
        const float step = static_cast<float>(job.first + i);
        job.out[i] = FilterTexel(texture, job.u + job.dudx * step, job.v + job.dvdx * step);
    }
}

void BlendSpanScalar(const Texture& texture, const SpanJob& job, uint32_t alpha)
{
    for (int32_t i = 0; i < job.count; ++i) {
        const float step = static_cast<float>(job.first + i);
        job.out[i] =
            BlendTexel(FilterTexel(texture, job.u + job.dudx * step, job.v + job.dvdx * step), job.out[i], alpha);
    }
}

void CrossFadeSpanScalar(const Texture& a, const SpanJob& jobA, const Texture& b, const SpanJob& jobB, uint32_t alpha)
{
    for (int32_t i = 0; i < jobA.count; ++i) {
        const float stepA = static_cast<float>(jobA.first + i);
        const float stepB = static_cast<float>(jobB.first + i);
        const uint32_t under = FilterTexel(a, jobA.u + jobA.dudx * stepA, jobA.v + jobA.dvdx * stepA);
        // The texel from a is blended under b's without being stored first; jobA's count and out
        // serve both jobs, and jobB's are not read.
        jobA.out[i] = BlendTexel(FilterTexel(b, jobB.u + jobB.dudx * stepB, jobB.v + jobB.dvdx * stepB), under, alpha);
    }
}

}  // namespace

const SpanKernels& ScalarSpanKernels()
{
    static const SpanKernels kernels{FillSpanScalar, BlendSpanScalar, CrossFadeSpanScalar};
    return kernels;
}
