#include "rasterizer/triangle_spans.h"

#include <algorithm>
#include <cmath>

namespace {

// Window positions snap to 1/256 pixel; farther than this from the canvas
// they are clamped, which keeps every edge product within 64 bits.
constexpr double kSubpixels = 256.0;
constexpr int64_t kFarthest = int64_t{1} << 26;

int64_t Snap(double coordinate)
{
    const double snapped = std::nearbyint(coordinate * kSubpixels);
    return static_cast<int64_t>(std::clamp(snapped, -static_cast<double>(kFarthest), static_cast<double>(kFarthest)));
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    return -FloorDiv(-a, b);
}

int32_t ClampTo(int64_t value, int32_t low, int32_t high)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

}  // namespace

bool TriangleSpans::Set(const TexturedTriangle& triangle, int32_t width, int32_t height)
{
    m_firstRow = m_endRow = 0;
    for (const TexturedVertex& corner : triangle) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.u) ||
            !std::isfinite(corner.v)) {
            return false;
        }
    }
    std::array<int64_t, 3> x{};
    std::array<int64_t, 3> y{};
    for (int k = 0; k < 3; ++k) {
        x[k] = Snap(triangle[k].x);
        y[k] = Snap(triangle[k].y);
    }
    const int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0) {
        return false;
    }
    // Counter-clockwise (y upward): the inside lies left of every edge.
    std::array<int, 3> order{0, 1, 2};
    if (area < 0) {
        std::swap(order[1], order[2]);
    }
    for (int k = 0; k < 3; ++k) {
        const int a = order[k];
        const int b = order[(k + 1) % 3];
        Edge& edge = m_edges[k];
        edge.dx = x[b] - x[a];
        edge.dy = y[b] - y[a];
        edge.ax = x[a];
        edge.ay = y[a];
        // Going round counter-clockwise, a left edge runs downward and a top
        // edge (as the frame is seen, y downward) runs to the right.
        const bool owns = edge.dy < 0 || (edge.dy == 0 && edge.dx > 0);
        edge.bias = owns ? 0 : 1;
        edge.divisor = 256 * std::abs(edge.dy);
        edge.stepColumn = edge.divisor == 0 ? 0 : FloorDiv(256 * edge.dx, edge.divisor);
        edge.stepRemainder = 256 * edge.dx - edge.stepColumn * edge.divisor;
    }

    // Rows whose centre 256 r + 128 lies between the lowest and highest corner.
    const int64_t low = std::min({y[0], y[1], y[2]});
    const int64_t high = std::max({y[0], y[1], y[2]});
    m_firstRow = ClampTo(CeilDiv(low - 128, 256), 0, height);
    m_endRow = ClampTo(FloorDiv(high - 128, 256) + 1, 0, height);
    m_width = width;
    if (m_firstRow >= m_endRow || width <= 0) {
        m_firstRow = m_endRow = 0;
        return false;
    }

    // Planes of u and v over the window, from the corners as given: the
    // snapping moves which pixels are covered, not what they show.
    const double x0 = triangle[0].x;
    const double y0 = triangle[0].y;
    const double x1 = triangle[1].x - x0;
    const double y1 = triangle[1].y - y0;
    const double x2 = triangle[2].x - x0;
    const double y2 = triangle[2].y - y0;
    const double windowArea = x1 * y2 - x2 * y1;
    if (windowArea == 0) {
        m_firstRow = m_endRow = 0;
        return false;
    }
    const double u1 = triangle[1].u - triangle[0].u;
    const double u2 = triangle[2].u - triangle[0].u;
    const double v1 = triangle[1].v - triangle[0].v;
    const double v2 = triangle[2].v - triangle[0].v;
    m_x0 = x0;
    m_y0 = y0;
    m_u0 = triangle[0].u;
    m_v0 = triangle[0].v;
    m_dudx = (u1 * y2 - u2 * y1) / windowArea;
    m_dudy = (x1 * u2 - x2 * u1) / windowArea;
    m_dvdx = (v1 * y2 - v2 * y1) / windowArea;
    m_dvdy = (x1 * v2 - x2 * v1) / windowArea;
    m_stepU = static_cast<float>(m_dudx);
    m_stepV = static_cast<float>(m_dvdx);
    return true;
}

int64_t TriangleSpans::EdgeFunction(const Edge& edge, int32_t r)
{
    const int64_t centreY = 256 * int64_t{r} + 128;
    return edge.dx * (centreY - edge.ay) - edge.dy * (128 - edge.ax) - edge.bias;
}

Span TriangleSpans::Row(int32_t r) const
{
    // Inside from the column where c - 256 dy x reaches 0 on an edge that
    // runs downward (dy < 0), up to where it does on one that runs upward.
    int64_t begin = 0;
    int64_t end = m_width;
    for (const Edge& edge : m_edges) {
        const int64_t c = EdgeFunction(edge, r);
        if (edge.dy < 0) {
            begin = std::max(begin, CeilDiv(-c, edge.divisor));
        } else if (edge.dy > 0) {
            end = std::min(end, FloorDiv(c, edge.divisor) + 1);
        } else if (c < 0) {
            return {};
        }
    }
    if (begin >= end) {
        return {};
    }
    return Texels(static_cast<int32_t>(begin), static_cast<int32_t>(end), r);
}

TriangleSpans::RowWalk TriangleSpans::WalkFrom(int32_t r) const
{
    RowWalk walk;
    walk.row = r;
    for (size_t k = 0; k < m_edges.size(); ++k) {
        const Edge& edge = m_edges[k];
        if (edge.divisor != 0) {
            const int64_t c = EdgeFunction(edge, r);
            walk.column[k] = FloorDiv(c, edge.divisor);
            walk.remainder[k] = c - walk.column[k] * edge.divisor;
        }
    }
    return walk;
}

Span TriangleSpans::Next(RowWalk& walk) const
{
    // As Row: CeilDiv(-c, divisor) is -FloorDiv(c, divisor), the column.
    const int32_t r = walk.row++;
    int64_t begin = 0;
    int64_t end = m_width;
    bool outside = false;
    for (size_t k = 0; k < m_edges.size(); ++k) {
        const Edge& edge = m_edges[k];
        if (edge.dy < 0) {
            begin = std::max(begin, -walk.column[k]);
        } else if (edge.dy > 0) {
            end = std::min(end, walk.column[k] + 1);
        } else {
            outside = outside || EdgeFunction(edge, r) < 0;
            continue;
        }
        // The next row's c is 256 dx more; the remainder carries over at
        // most once (no branch: whether it does follows no pattern).
        const int64_t remainder = walk.remainder[k] + edge.stepRemainder;
        const int64_t carry = remainder >= edge.divisor ? 1 : 0;
        walk.remainder[k] = remainder - carry * edge.divisor;
        walk.column[k] += edge.stepColumn + carry;
    }
    if (outside || begin >= end) {
        return {};
    }
    return Texels(static_cast<int32_t>(begin), static_cast<int32_t>(end), r);
}
