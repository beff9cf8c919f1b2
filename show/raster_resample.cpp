#include "show/raster_resample.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Area weights are counted in thousandths of a pixel.
constexpr int64_t kWhole = 1000;

// Exact division of non-negative sums by the fixed weight of a new pixel:
// a multiplication by the reciprocal, corrected by at most one, instead of a
// division instruction per channel.
class WholePixelDivisor {
public:
    explicit WholePixelDivisor(int64_t divisor)
        : m_divisor(static_cast<uint64_t>(divisor)), m_reciprocal(~uint64_t{0} / m_divisor)
    {
    }

    uint64_t Divide(int64_t sum) const
    {
        const uint64_t n = static_cast<uint64_t>(sum);
        uint64_t q = static_cast<uint64_t>((static_cast<unsigned __int128>(n) * m_reciprocal) >> 64);
        if (n - q * m_divisor >= m_divisor) {
            ++q;
        }
        return q;
    }

private:
    uint64_t m_divisor;
    uint64_t m_reciprocal;
};

inline void WritePixel(Raster& target, int32_t row, int32_t column, const int64_t* sum, const WholePixelDivisor& weight)
{
    uint8_t* p = target.StoredRow(row) + column * 3;
    p[0] = static_cast<uint8_t>(weight.Divide(sum[0]));
    p[1] = static_cast<uint8_t>(weight.Divide(sum[1]));
    p[2] = static_cast<uint8_t>(weight.Divide(sum[2]));
}

// The old columns that make up new column k: columns first .. boundary - 1
// lie wholly inside it, and column `boundary` holds the boundary to column
// k + 1, t thousandths of it belonging there. The last span has no boundary
// column (boundary = old width).
struct ColumnSpan {
    int32_t first;
    int32_t boundary;
    int64_t t;
};

std::vector<ColumnSpan> ColumnSpans(int32_t w, float sx)
{
    std::vector<ColumnSpan> spans;
    double bx = static_cast<double>(sx) - 1;
    int32_t first = 0;
    for (int32_t j = 0; j < w; ++j) {
        if (j >= bx) {
            spans.push_back({first, j, static_cast<int64_t>((j - bx) * 1000)});
            bx += sx;
            first = j + 1;
        }
    }
    spans.push_back({first, w, 0});
    return spans;
}

// Old rows that lie wholly inside one new row all add their pixels with the
// same column weights, so their plain sums are gathered first and weighed
// once, before the next row that straddles a boundary. All of it is integer
// arithmetic without truncation, so the order of the additions changes nothing.
class WholeRowSums {
public:
    WholeRowSums(int32_t w, const std::vector<ColumnSpan>& spans)
        : m_sums(static_cast<size_t>(w) * 3, 0), m_spans(spans)
    {
    }

    void Add(const uint8_t* row, int64_t* cur)
    {
        // Sixteen bytes at a time in vector lanes, the rest one by one.
        using Bytes = uint8_t __attribute__((vector_size(16)));
        using Sums = uint16_t __attribute__((vector_size(32)));
        uint16_t* sums = m_sums.data();
        const size_t count = m_sums.size();
        size_t i = 0;
        for (; i + 16 <= count; i += 16) {
            Bytes bytes;
            Sums lanes;
            std::memcpy(&bytes, row + i, sizeof bytes);
            std::memcpy(&lanes, sums + i, sizeof lanes);
            lanes += __builtin_convertvector(bytes, Sums);
            std::memcpy(sums + i, &lanes, sizeof lanes);
        }
        for (; i < count; ++i) {
            sums[i] += row[i];
        }
        // 255 x 257 still fits the 16-bit sums.
        if (++m_rows == 257) {
            WeighInto(cur);
        }
    }

    void WeighInto(int64_t* cur)
    {
        if (m_rows == 0) {
            return;
        }
        const uint16_t* sums = m_sums.data();
        const int32_t w = static_cast<int32_t>(m_sums.size() / 3);
        // What a boundary column gives to the next new column is carried to
        // it, so each entry of cur is updated once.
        int64_t carry[3] = {0, 0, 0};
        for (size_t k = 0; k < m_spans.size(); ++k) {
            const ColumnSpan& span = m_spans[k];
            int64_t inside[3] = {0, 0, 0};
            for (const uint16_t* sum = sums + span.first * 3; sum < sums + span.boundary * 3; sum += 3) {
                inside[0] += sum[0];
                inside[1] += sum[1];
                inside[2] += sum[2];
            }
            int64_t* c = cur + k * 3;
            const uint16_t* boundary = sums + span.boundary * 3;
            for (int ch = 0; ch < 3; ++ch) {
                int64_t add = kWhole * inside[ch] + carry[ch];
                carry[ch] = 0;
                if (span.boundary < w) {
                    add += (kWhole - span.t) * boundary[ch];
                    carry[ch] = span.t * boundary[ch];
                }
                c[ch] += add;
            }
        }
        std::fill(m_sums.begin(), m_sums.end(), 0);
        m_rows = 0;
    }

private:
    std::vector<uint16_t> m_sums;
    const std::vector<ColumnSpan>& m_spans;
    int32_t m_rows = 0;
};

}  // namespace

void ShrinkByAreaAveraging(const ResampleSource& source, Raster& target)
{
    const int32_t w = source.width;
    const int32_t h = source.height;
    const int32_t newWidth = target.width;
    const int32_t newHeight = target.height;
    const float sx = static_cast<float>(w) / static_cast<float>(newWidth);
    const float sy = static_cast<float>(h) / static_cast<float>(newHeight);
    const WholePixelDivisor g(static_cast<int64_t>(sx * sy * 1000));
    const std::vector<ColumnSpan> spans = ColumnSpans(w, sx);
    const int32_t lastSpan = static_cast<int32_t>(spans.size()) - 1;

    // cur collects the new row being built, nxt what already belongs to the
    // next. Entries past the last new column take what lies beyond the last
    // boundary.
    std::vector<int64_t> curBuffer(static_cast<size_t>(std::max(newWidth, lastSpan) + 2) * 3, 0);
    std::vector<int64_t> nxtBuffer(curBuffer.size(), 0);
    int64_t* cur = curBuffer.data();
    int64_t* nxt = nxtBuffer.data();
    WholeRowSums wholeRows(w, spans);

    int32_t r = 0;
    double by = static_cast<double>(sy) - 1;
    for (int32_t i = 0; i < h; ++i) {
        const uint8_t* row = source.pixels + static_cast<ptrdiff_t>(i) * source.stride;
        if (i < by) {
            // The old row lies wholly in new row r.
            wholeRows.Add(row, cur);
            continue;
        }
        wholeRows.WeighInto(cur);
        // The old row straddles the boundary between new rows r and r + 1.
        const int64_t s = static_cast<int64_t>((i - by) * 1000);
        const uint32_t stay = static_cast<uint32_t>(kWhole - s);
        const uint32_t move = static_cast<uint32_t>(s);
        // What a boundary column gives to the next new column is carried to
        // it; for nxt it replaces what that entry held.
        int64_t carryCur[3] = {0, 0, 0};
        int64_t carryNxt[3] = {nxt[0], nxt[1], nxt[2]};
        for (int32_t k = 0; k <= lastSpan; ++k) {
            const ColumnSpan& span = spans[k];
            int64_t* c = cur + k * 3;
            int64_t* n = nxt + k * 3;
            int64_t inside[3] = {0, 0, 0};
            for (const uint8_t* p = row + span.first * 3; p < row + span.boundary * 3; p += 3) {
                inside[0] += p[0];
                inside[1] += p[1];
                inside[2] += p[2];
            }
            if (k == lastSpan) {
                for (int ch = 0; ch < 3; ++ch) {
                    c[ch] += stay * inside[ch] + carryCur[ch];
                    n[ch] = carryNxt[ch] + move * inside[ch];
                }
                break;
            }
            // Each of these products is at most 255 x 1000 x 1000, within 32 bits.
            const uint8_t* p = row + span.boundary * 3;
            const uint32_t t = static_cast<uint32_t>(span.t);
            const uint32_t u = static_cast<uint32_t>(kWhole) - t;
            for (int ch = 0; ch < 3; ++ch) {
                c[ch] += stay * inside[ch] + carryCur[ch] + p[ch] * u * stay / 1000;
                n[ch] = carryNxt[ch] + move * inside[ch] + p[ch] * u * move / 1000;
                carryCur[ch] = p[ch] * stay * t / 1000;
                carryNxt[ch] = p[ch] * move * t / 1000;
            }
            WritePixel(target, r, k, c, g);
        }
        if (lastSpan < newWidth) {
            WritePixel(target, r, lastSpan, cur + lastSpan * 3, g);
        }
        by += sy;
        ++r;
        std::swap(cur, nxt);
        nxt[0] = nxt[1] = nxt[2] = 0;
    }
    wholeRows.WeighInto(cur);
    if (r < newHeight) {
        for (int32_t k = 0; k < newWidth; ++k) {
            WritePixel(target, r, k, cur + k * 3, g);
        }
    }
}

void ResampleBilinear(const ResampleSource& source, Raster& target)
{
    const int32_t w = source.width;
    const int32_t h = source.height;
    const float sx = static_cast<float>(w) / static_cast<float>(target.width);
    const float sy = static_cast<float>(h) / static_cast<float>(target.height);

    for (int32_t i = 0; i < target.height; ++i) {
        // Only the factors and dy are single precision; the products with the
        // row and column numbers and the weighing are not rounded to it.
        const double fy = i * static_cast<double>(sy);
        const int32_t y0 = std::min(static_cast<int32_t>(fy), h - 1);
        const int32_t y1 = std::min(y0 + 1, h - 1);
        const double dy = static_cast<float>(fy - y0);
        const uint8_t* row0 = source.pixels + static_cast<ptrdiff_t>(y0) * source.stride;
        const uint8_t* row1 = source.pixels + static_cast<ptrdiff_t>(y1) * source.stride;
        uint8_t* out = target.StoredRow(i);
        for (int32_t j = 0; j < target.width; ++j) {
            const double fx = j * static_cast<double>(sx);
            const int32_t x0 = std::min(static_cast<int32_t>(fx), w - 1);
            const int32_t x1 = std::min(x0 + 1, w - 1);
            const double dx = fx - x0;
            for (int ch = 0; ch < 3; ++ch) {
                const double p00 = row0[x0 * 3 + ch];
                const double p01 = row1[x0 * 3 + ch];
                const double p10 = row0[x1 * 3 + ch];
                const double p11 = row1[x1 * 3 + ch];
                const double value = (1 - dx) * ((1 - dy) * p00 + dy * p01) + dx * ((1 - dy) * p10 + dy * p11);
                out[j * 3 + ch] = static_cast<uint8_t>(value);
            }
        }
    }
}
