#include "rasterizer/frame_rasterizer.h"

#include "rasterizer/canvas.h"
#include "rasterizer/mesh_passes.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows of 32-bit canvas pixels into the bitmap's three bytes a pixel, four
// pixels at a time as three 32-bit words.
void PackRows(const Canvas& canvas, int32_t rowBegin, int32_t rowEnd, uint8_t* bits, int32_t stride)
{
    for (int32_t r = rowBegin; r < rowEnd; ++r) {
        const uint32_t* in = canvas.pixels + static_cast<size_t>(r) * canvas.width;
        uint8_t* out = bits + static_cast<ptrdiff_t>(r) * stride;
        int32_t x = 0;
        for (; x + 4 <= canvas.width; x += 4, out += 12) {
            const uint32_t words[3] = {in[x] | in[x + 1] << 24, in[x + 1] >> 8 | in[x + 2] << 16,
                                       in[x + 2] >> 16 | in[x + 3] << 8};
            std::memcpy(out, words, sizeof words);
        }
        for (; x < canvas.width; ++x, out += 3) {
            const uint32_t pixel = in[x];
            out[0] = static_cast<uint8_t>(pixel);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel >> 16);
        }
    }
}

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
    m_canvas.resize(static_cast<size_t>(width) * height);
    const Canvas canvas{m_canvas.data(), width, height};
    const std::vector<MeshPass> passes = StepFramePasses(step, frame, frames, m_pictureA, m_pictureB, width, height);
    const int32_t bands = std::clamp(height / kThinnestBand, 1, m_pool.Threads() * kBandsPerThread);
    m_pool.Run(bands, [&](int32_t band) {
        const int32_t rowBegin = static_cast<int32_t>(static_cast<int64_t>(height) * band / bands);
        const int32_t rowEnd = static_cast<int32_t>(static_cast<int64_t>(height) * (band + 1) / bands);
        DrawPassRows(passes, canvas, rowBegin, rowEnd, m_kernels);
        PackRows(canvas, rowBegin, rowEnd, bits, stride);
        if (drawn) {
            drawn(rowBegin, rowEnd);
        }
    });
}
