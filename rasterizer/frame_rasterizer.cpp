#include "rasterizer/frame_rasterizer.h"

#include "rasterizer/mesh_passes.h"

#include <algorithm>

namespace {

// Bands the threads take in turn, each a share of the rows left: thick ones
// first, thinner ones last, so the threads end close together however
// unevenly the rows cost (folded triangles make some much dearer); none
// thinner than this many rows.
constexpr int32_t kSharesOfRowsLeftPerThread = 2;
constexpr int32_t kThinnestBand = 8;

// The first row of each band in turn, then the height.
std::vector<int32_t> BandEdges(int32_t height, int32_t threads)
{
    std::vector<int32_t> edges{0};
    for (int32_t row = 0; row < height;) {
        const int32_t left = height - row;
        row += std::min(std::max(left / (kSharesOfRowsLeftPerThread * threads), kThinnestBand), left);
        edges.push_back(row);
    }
    return edges;
}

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
    StepFramePasses(step, frame, frames, m_pictureA, m_pictureB, width, height, m_passes);
    const std::vector<int32_t> edges = BandEdges(height, m_pool.Threads());
    m_pool.Run(static_cast<int32_t>(edges.size()) - 1, [&](int32_t band) {
        const int32_t rowBegin = edges[static_cast<size_t>(band)];
        const int32_t rowEnd = edges[static_cast<size_t>(band) + 1];
        DrawPassRows(m_passes, width, rowBegin, rowEnd, m_kernels, bits, stride);
        if (drawn) {
            drawn(rowBegin, rowEnd);
        }
    });
}
