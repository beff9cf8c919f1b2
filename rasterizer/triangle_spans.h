#pragma once

#include <array>
#include <cstdint>

// A corner of a triangle to draw: its window position in pixels (y upward,
// as the canvas rows run) and the texel position the picture is filtered at
// there (texel centres at whole numbers, rows upward).
struct TexturedVertex {
    double x;
    double y;
    double u;
    double v;
};

using TexturedTriangle = std::array<TexturedVertex, 3>;

// The pixels of one row that a triangle covers, [begin, end), and the texel
// position at the centre of the first.
struct Span {
    int32_t begin = 0;
    int32_t end = 0;
    float u = 0;
    float v = 0;
};

// A triangle made ready for drawing row by row. Corners are snapped to a
// 1/256 pixel grid and a pixel is covered when its centre lies inside, or on
// a left edge or a top edge (top-left fill rule, the top as the frame is
// seen): triangles that share an edge cover each pixel along it once. Texel
// positions are interpolated linearly over the window, from the centre.
class TriangleSpans {
public:
    // Sets up the triangle for a canvas of width by height. False when it
    // covers no pixel there: no area, off the canvas, or not finite.
    bool Set(const TexturedTriangle& triangle, int32_t width, int32_t height);

    // The rows [FirstRow(), EndRow()) hold its pixels, each within the canvas.
    int32_t FirstRow() const { return m_firstRow; }
    int32_t EndRow() const { return m_endRow; }
    // The covered pixels of row r; begin == end for none.
    Span Row(int32_t r) const;
    // Its rows one after the other, from row r on: where each slanted edge
    // crosses a row is stepped from the row before in exact integers, with
    // no division.
    struct RowWalk {
        int32_t row = 0;
        std::array<int64_t, 3> column{};     // the edge function over the edge's divisor, rounded down
        std::array<int64_t, 3> remainder{};  // what is left of it, from 0 up to the divisor
    };
    RowWalk WalkFrom(int32_t r) const;
    // What Row gives for the walk's row; the walk then moves to the next row.
    Span Next(RowWalk& walk) const;
    // Pixels [begin, end) of row r and the texel position at the centre of
    // the first: for a triangle of the same corners as one whose row it is.
    Span Texels(int32_t begin, int32_t end, int32_t r) const
    {
        Span span;
        span.begin = begin;
        span.end = end;
        const double px = static_cast<double>(begin) + 0.5 - m_x0;
        const double py = static_cast<double>(r) + 0.5 - m_y0;
        span.u = static_cast<float>(m_u0 + m_dudx * px + m_dudy * py);
        span.v = static_cast<float>(m_v0 + m_dvdx * px + m_dvdy * py);
        return span;
    }
    // How the texel position moves from one pixel to the next in a row.
    float DuDx() const { return m_stepU; }
    float DvDx() const { return m_stepV; }

private:
    struct Edge {
        int64_t dx;
        int64_t dy;
        int64_t ax;
        int64_t ay;
        int64_t bias;  // 0 where the edge owns the pixels on it, else 1
        // 256 |dy|, what the edge function changes by from one pixel to the
        // next (0 for a level edge), and how its quotient and remainder by
        // that change from one row to the next.
        int64_t divisor;
        int64_t stepColumn;
        int64_t stepRemainder;
    };

    // The edge function at the centre of pixel x of row r is c - 256 dy x,
    // the pixel inside where it is at least 0 for all three edges: c.
    static int64_t EdgeFunction(const Edge& edge, int32_t r);

    std::array<Edge, 3> m_edges{};
    int32_t m_width = 0;
    int32_t m_firstRow = 0;
    int32_t m_endRow = 0;
    double m_x0 = 0;
    double m_y0 = 0;
    double m_u0 = 0;
    double m_v0 = 0;
    double m_dudx = 0;
    double m_dudy = 0;
    double m_dvdx = 0;
    double m_dvdy = 0;
    float m_stepU = 0;
    float m_stepV = 0;
};
