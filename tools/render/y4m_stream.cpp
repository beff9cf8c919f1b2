/*
 * Turns bottom-up blue-green-red bitmaps into planar YUV 4:2:0 frames and writes them to a stdio
 * stream. The constructor sizes one frame buffer and writes the header; each WriteFrame refills
 * that buffer and sends it after a frame marker. The stream stays the caller's to close.
 */
#include "tools/render/y4m_stream.h"

#include "tools/common/tool_error.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

uint8_t Luma(int r, int g, int b)
{
    // The weights are scaled by 256, and adding 128 rounds. Black gives 16; white gives 56228 >> 8
    // = 219, plus 16 is 235.
    return static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}
uint8_t ChromaBlue(int r, int g, int b)
{
    // The weights sum to zero, so greys land on 128. The sum can be negative: yellow (255, 255, 0)
    // gives -28432, shifted down to -112, hence 16.
    return static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
}
uint8_t ChromaRed(int r, int g, int b)
{
    return static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

}  // namespace

Y4mStream::Y4mStream(FILE* out, std::string destination, int32_t width, int32_t height)
    : m_out(out), m_destination(std::move(destination)), m_width(width), m_height(height)
{
    // Halves round up so that an odd edge keeps its chroma: 5 x 3 pixels need 3 x 2 samples per
    // chroma plane, 15 + 2 * 6 = 27 bytes in all.
    const int32_t chromaWidth = (width + 1) / 2;
    const int32_t chromaHeight = (height + 1) / 2;
    m_frame.resize(static_cast<size_t>(width) * height + 2 * static_cast<size_t>(chromaWidth) * chromaHeight);
    const std::string header =
        "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) + " F125:4 Ip A1:1 C420jpeg\n";
    Write(header.data(), header.size());
}

void Y4mStream::WriteFrame(const uint8_t* bits, int32_t stride)
{
    const int32_t cw = (m_width + 1) / 2;
    const int32_t ch = (m_height + 1) / 2;
    uint8_t* luma = m_frame.data();
    uint8_t* blue = luma + static_cast<size_t>(m_width) * m_height;
    uint8_t* red = blue + static_cast<size_t>(cw) * ch;
    // Pixel (x, y) counted from the top; the bitmap's rows are bottom-up.
    const auto pixel = [&](int32_t x, int32_t y) {
        return bits + static_cast<ptrdiff_t>(m_height - 1 - y) * stride + 3 * x;
    };
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            const uint8_t* p = pixel(x, y);
            luma[static_cast<size_t>(y) * m_width + x] = Luma(p[2], p[1], p[0]);
        }
    }
    for (int32_t cy = 0; cy < ch; ++cy) {
        for (int32_t cx = 0; cx < cw; ++cx) {
            // The mean colour of the 2 x 2 block (fewer pixels at odd edges).
            int r = 0, g = 0, b = 0, n = 0;
            // The bounds keep n at 1, 2 or 4, never zero: at width 5, cx = 2 covers only x = 4.
            for (int32_t y = 2 * cy; y < std::min(2 * cy + 2, m_height); ++y) {
                for (int32_t x = 2 * cx; x < std::min(2 * cx + 2, m_width); ++x) {
                    const uint8_t* p = pixel(x, y);
                    b += p[0];
                    g += p[1];
                    r += p[2];
                    ++n;
                }
            }
            blue[static_cast<size_t>(cy) * cw + cx] = ChromaBlue(r / n, g / n, b / n);
            red[static_cast<size_t>(cy) * cw + cx] = ChromaRed(r / n, g / n, b / n);
        }
    }
    Write("FRAME\n", 6);
    Write(m_frame.data(), m_frame.size());
}

void Y4mStream::Write(const void* data, size_t size)
{
    if (std::fwrite(data, 1, size, m_out) != size) {
        throw ToolError(m_destination + ": cannot write the video stream");
    }
}
