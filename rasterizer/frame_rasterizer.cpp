#include "rasterizer/frame_rasterizer.h"

#include "rasterizer/mesh_passes.h"

#include <algorithm>

namespace {

// Bands a thread takes in turn: a few per thread, so that one slow band
// (many small triangles) holds up little; none thinner than this many rows.
constexpr int32_t kBandsPerThread = 4;
constexpr int32_t kThinnestBand = 8;

}  // namespace

FrameRasterizer::FrameRasterizer(int32_t threads, const SpanKernels& kernels) : m_pool(threads), m_kernels(kernels)
{
}

void FrameRasterizer::Draw(const MorphStep& step, int32_t frame, int32_t frames, uint8_t* bits, int32_t width,
                           int32_t height, int32_t stride, const BandDrawn& drawn)
{
    if (bits == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const std::vector<MeshPass> passes = StepFramePasses(step, frame, frames, m_pictureA, m_pictureB, width, height);
    const int32_t bands = std::clamp(height / kThinnestBand, 1, m_pool.Threads() * kBandsPerThread);
    m_pool.Run(bands, [&](int32_t band) {
        const int32_t rowBegin = static_cast<int32_t>(static_cast<int64_t>(height) * band / bands);
        const int32_t rowEnd = static_cast<int32_t>(static_cast<int64_t>(height) * (band + 1) / bands);
        DrawPassRows(passes, width, rowBegin, rowEnd, m_kernels, bits, stride);
        if (drawn) {
            drawn(rowBegin, rowEnd);
        }
    });
}
