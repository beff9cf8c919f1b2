/*
 * Shrinks a picture by sharing each old pixel among the new pixels it overlaps, up to four, with
 * integer weights. Old rows are added into a buffer for the new row being built; a row crossing a
 * boundary also feeds the next buffer, finishes the current row and swaps the two. The new picture
 * must not be larger than the old one in either direction.
 */
#include "tests/show/reference_shrink.h"

#include <utility>
#include <vector>

namespace {

// Area weights are counted in thousandths of a pixel.
constexpr int64_t kWhole = 1000;

void WritePixel(Raster& target, int32_t row, int32_t column, const int64_t* sum, int64_t weight)
{
    uint8_t* p = target.StoredRow(row) + column * 3;
    p[0] = static_cast<uint8_t>(sum[0] / weight);
    p[1] = static_cast<uint8_t>(sum[1] / weight);
    p[2] = static_cast<uint8_t>(sum[2] / weight);
}

}  // namespace

void ReferenceShrinkByAreaAveraging(const ResampleSource& source, Raster& target)
{
    const int32_t w = source.width;
    const int32_t h = source.height;
    const int32_t newWidth = target.width;
    const int32_t newHeight = target.height;
    const float sx = static_cast<float>(w) / static_cast<float>(newWidth);
    const float sy = static_cast<float>(h) / static_cast<float>(newHeight);
    // The weight of one whole new pixel: 4x4 to 2x2 gives 2 * 2 * 1000 = 4000, the sum of four old
    // pixels of 1000 each.
    const int64_t g = static_cast<int64_t>(sx * sy * 1000);

    // cur collects the new row being built, nxt what already belongs to the next.
    std::vector<int64_t> curBuffer(static_cast<size_t>(newWidth + 1) * 3, 0);
    // The spare pixel at the end takes what the last column spills to its right.
    std::vector<int64_t> nxtBuffer(static_cast<size_t>(newWidth + 1) * 3, 0);
    int64_t* cur = curBuffer.data();
    int64_t* nxt = nxtBuffer.data();

    int32_t r = 0;
    // Old row i ends at i + 1, so it lies inside while i < boundary - 1. For 3 rows to 2, by is
    // 0.5: row 0 is whole, row 1 gives s = 500, half to each side.
    double by = static_cast<double>(sy) - 1;
    for (int32_t i = 0; i < h; ++i) {
        const uint8_t* row = source.pixels + static_cast<ptrdiff_t>(i) * source.stride;
        double bx = static_cast<double>(sx) - 1;
        int32_t k = 0;
        if (i < by) {
            // The old row lies wholly in new row r.
            for (int32_t j = 0; j < w; ++j) {
                const uint8_t* p = row + j * 3;
                int64_t* c = cur + k * 3;
                if (j < bx) {
                    for (int ch = 0; ch < 3; ++ch) {
                        c[ch] += kWhole * p[ch];
                    }
                } else {
                    const int64_t t = static_cast<int64_t>((j - bx) * 1000);
                    for (int ch = 0; ch < 3; ++ch) {
                        c[ch] += (kWhole - t) * p[ch];
                        c[ch + 3] += t * p[ch];
                    }
                    bx += sx;
                    ++k;
                }
            }
            continue;
        }
        // The old row straddles the boundary between new rows r and r + 1.
        const int64_t s = static_cast<int64_t>((i - by) * 1000);
        for (int32_t j = 0; j < w; ++j) {
            const uint8_t* p = row + j * 3;
            int64_t* c = cur + k * 3;
            int64_t* n = nxt + k * 3;
            if (j < bx) {
                for (int ch = 0; ch < 3; ++ch) {
                    c[ch] += (kWhole - s) * p[ch];
                    n[ch] += s * p[ch];
                }
            } else {
                const int64_t t = static_cast<int64_t>((j - bx) * 1000);
                const int64_t u = kWhole - t;
                for (int ch = 0; ch < 3; ++ch) {
                    // Two weights in thousandths multiply to millionths; dividing by kWhole brings
                    // the sum back to thousandths.
                    c[ch] += p[ch] * u * (kWhole - s) / kWhole;
                }
                WritePixel(target, r, k, c, g);
                for (int ch = 0; ch < 3; ++ch) {
                    n[ch] += p[ch] * u * s / kWhole;
                    c[ch + 3] += p[ch] * (kWhole - s) * t / kWhole;
                    // Assigned, not added: after a swap nxt still holds the sums of a finished
                    // row, and only its first pixel is cleared.
                    n[ch + 3] = p[ch] * s * t / kWhole;
                }
                bx += sx;
                ++k;
            }
        }
        // Rounding can leave bx just above the last column, so the last pixel was not written in
        // the loop.
        if (k < newWidth) {
            WritePixel(target, r, k, cur + k * 3, g);
        }
        by += sy;
        ++r;
        std::swap(cur, nxt);
        nxt[0] = nxt[1] = nxt[2] = 0;
    }
    // Likewise for rows: the last new row may still wait in cur.
    if (r < newHeight) {
        for (int32_t k = 0; k < newWidth; ++k) {
            WritePixel(target, r, k, cur + k * 3, g);
        }
    }
}
