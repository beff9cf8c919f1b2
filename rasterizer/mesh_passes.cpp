#include "rasterizer/mesh_passes.h"

#include "morph/cross_fade.h"
#include "morph/pan_zoom_view.h"
#include "morph/triangle_positions.h"
#include "rasterizer/row_packing.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a point of the unit square (y downward) lands on the canvas, and the
// texel position of a point of a picture's unit square.
TexturedVertex Corner(double x, double y, double s, double t, int32_t width, int32_t height, const Texture& texture)
{
    return {x * width, (1.0 - y) * height, s * texture.Width() - 0.5, (1.0 - t) * texture.Height() - 0.5};
}

// Set up in place at the end of the pass's triangles, and taken off again
// when it covers no pixel.
bool AddTriangle(MeshPass& pass, const TexturedTriangle& triangle, int32_t width, int32_t height)
{
    if (pass.triangles.emplace_back().Set(triangle, width, height)) {
        return true;
    }
    pass.triangles.pop_back();
    return false;
}

// Pass `index` of the passes, emptied for a new frame; its lists keep
// their storage, so that frame after frame nothing is allocated anew.
MeshPass& EmptiedPass(std::vector<MeshPass>& passes, size_t index, const Texture& texture)
{
    if (passes.size() <= index) {
        passes.resize(index + 1);
    }
    MeshPass& pass = passes[index];
    pass.texture = &texture;
    pass.blended = false;
    pass.alpha = 255;
    pass.triangles.clear();
    pass.meshTriangles.clear();
    pass.sameCorners = false;
    return pass;
}

void PanZoomPass(MeshPass& pass, const MorphStep& step, int32_t frame, int32_t frames, int32_t width, int32_t height)
{
    const Texture& texture = *pass.texture;
    const auto [left, right, top, bottom] = PanZoomViewAt(step, frame, frames);
    const TexturedVertex topLeft = Corner(0, 0, left, top, width, height, texture);
    const TexturedVertex topRight = Corner(1, 0, right, top, width, height, texture);
    const TexturedVertex bottomRight = Corner(1, 1, right, bottom, width, height, texture);
    const TexturedVertex bottomLeft = Corner(0, 1, left, bottom, width, height, texture);
    AddTriangle(pass, {topLeft, topRight, bottomRight}, width, height);
    AddTriangle(pass, {topLeft, bottomRight, bottomLeft}, width, height);
}

void MeshPassOver(MeshPass& pass, const MorphStep& step, const KeyPoint* points, int32_t frame, int32_t frames,
                  bool blended, int32_t width, int32_t height)
{
    const Texture& texture = *pass.texture;
    pass.blended = blended;
    if (blended) {
        const float alpha = CrossFadeAlpha(step.fadeMargin, frame, frames);
        pass.alpha = static_cast<uint32_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
    }
    const int32_t count = std::clamp(step.triangleCount, 0, MorphStep::kMaxPoints);
    pass.triangles.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const std::array<VertexPosition, 3> positions = TrianglePositions(step, frame, frames, i);
        TexturedTriangle triangle{};
        bool inMesh = true;
        for (int k = 0; k < 3; ++k) {
            const int32_t index = step.triangles[i][k];
            if (index < 0 || index >= MorphStep::kMaxPoints) {
                inMesh = false;
                break;
            }
            const KeyPoint& point = points[index];
            triangle[k] = Corner(positions[k].x, positions[k].y, point.x, point.y, width, height, texture);
        }
        if (inMesh && AddTriangle(pass, triangle, width, height)) {
            pass.meshTriangles.push_back(i);
        }
    }
}

// A triangle that reaches the row being drawn, by its place in its pass,
// and its walk over the rows.
struct ReachingTriangle {
    int32_t triangle;
    TriangleSpans::RowWalk walk;
};

// The triangles of a pass that reach each row of rows [rowBegin, rowEnd) in
// turn, by their place in the pass: each row takes in those that start on it
// and lets go of those that ended. Each row's spans are to be taken from
// every one of them in turn (TriangleSpans::Next).
class RowTriangles {
public:
    RowTriangles(const MeshPass& pass, int32_t rowBegin, int32_t rowEnd) : m_triangles(pass.triangles), m_row(rowBegin)
    {
        for (size_t t = 0; t < m_triangles.size(); ++t) {
            const TriangleSpans& triangle = m_triangles[t];
            if (triangle.FirstRow() < rowEnd && triangle.EndRow() > rowBegin) {
                m_starting.push_back(static_cast<int32_t>(t));
            }
        }
        std::sort(m_starting.begin(), m_starting.end(),
                  [this](int32_t a, int32_t b) { return FirstRow(a) < FirstRow(b); });
    }

    // Those that reach the next row, from rowBegin on.
    std::vector<ReachingTriangle>& Next()
    {
        const int32_t r = m_row++;
        std::erase_if(m_reaching, [this, r](const ReachingTriangle& reaching) {
            return m_triangles[static_cast<size_t>(reaching.triangle)].EndRow() <= r;
        });
        for (; m_next < m_starting.size() && FirstRow(m_starting[m_next]) <= r; ++m_next) {
            const int32_t t = m_starting[m_next];
            const auto place =
                std::upper_bound(m_reaching.begin(), m_reaching.end(), t,
                                 [](int32_t t, const ReachingTriangle& other) { return t < other.triangle; });
            m_reaching.insert(place, {t, m_triangles[static_cast<size_t>(t)].WalkFrom(r)});
        }
        return m_reaching;
    }

private:
    int32_t FirstRow(int32_t t) const { return m_triangles[static_cast<size_t>(t)].FirstRow(); }

    const std::vector<TriangleSpans>& m_triangles;
    int32_t m_row;
    std::vector<int32_t> m_starting;           // by first row
    size_t m_next = 0;                         // the first of them not yet taken in
    std::vector<ReachingTriangle> m_reaching;  // by place in the pass
};

SpanJob JobOf(uint32_t* row, const Span& span, const TriangleSpans& triangle)
{
    return {row + span.begin, span.end - span.begin, span.u, span.v, triangle.DuDx(), triangle.DvDx()};
}

// Pixels [begin, end) of a span.
SpanJob JobOf(uint32_t* row, const Span& span, const TriangleSpans& triangle, int32_t begin, int32_t end)
{
    return {row + begin, end - begin, span.u, span.v, triangle.DuDx(), triangle.DvDx(), begin - span.begin};
}

// The pixels of a row that spans have covered, those covered more than
// once, and those of them filled already, 64 to a word.
class RowCoverage {
public:
    explicit RowCoverage(int32_t width) : m_covered(Words(width)), m_twice(Words(width)), m_filled(Words(width)) {}

    void Clear()
    {
        std::fill(m_covered.begin(), m_covered.end(), 0);
        std::fill(m_twice.begin(), m_twice.end(), 0);
        std::fill(m_filled.begin(), m_filled.end(), 0);
    }

    // Pixels [begin, end) covered once more.
    void Mark(int32_t begin, int32_t end)
    {
        for (int32_t word = begin / 64; word <= (end - 1) / 64; ++word) {
            const uint64_t bits = Bits(word, begin, end);
            m_twice[static_cast<size_t>(word)] |= m_covered[static_cast<size_t>(word)] & bits;
            m_covered[static_cast<size_t>(word)] |= bits;
        }
    }

    void MarkFilled(int32_t begin, int32_t end)
    {
        for (int32_t word = begin / 64; word <= (end - 1) / 64; ++word) {
            m_filled[static_cast<size_t>(word)] |= Bits(word, begin, end);
        }
    }

    // Whether pixel x was covered; covered more than once; filled.
    bool Covered(int32_t x) const { return Bit(m_covered, x); }
    bool Twice(int32_t x) const { return Bit(m_twice, x); }
    bool Filled(int32_t x) const { return Bit(m_filled, x); }

    // The end of the run of pixels from x, up to `end`, that were covered
    // as x was or was not; as often as x (once, or more than once); that are
    // filled as x is.
    int32_t CoveredRunEnd(int32_t x, int32_t end) const { return RunEnd(m_covered, x, end); }
    int32_t TwiceRunEnd(int32_t x, int32_t end) const { return RunEnd(m_twice, x, end); }
    int32_t FilledRunEnd(int32_t x, int32_t end) const { return RunEnd(m_filled, x, end); }

private:
    static size_t Words(int32_t width) { return static_cast<size_t>(width) / 64 + 1; }

    static bool Bit(const std::vector<uint64_t>& words, int32_t x)
    {
        return ((words[static_cast<size_t>(x / 64)] >> (x % 64)) & 1) != 0;
    }

    // The first pixel from x on, before `end`, whose bit is not x's; else end.
    static int32_t RunEnd(const std::vector<uint64_t>& words, int32_t x, int32_t end)
    {
        size_t word = static_cast<size_t>(x) / 64;
        const unsigned offset = static_cast<unsigned>(x) % 64;
        const uint64_t flip = ((words[word] >> offset) & 1) != 0 ? ~uint64_t{0} : 0;
        // The bits that differ from x's, those below x cleared.
        uint64_t changes = ((words[word] ^ flip) >> offset) << offset;
        const size_t lastWord = static_cast<size_t>(end - 1) / 64;
        while (changes == 0 && word < lastWord) {
            ++word;
            changes = words[word] ^ flip;
        }
        if (changes == 0) {
            return end;
        }
        return std::min(static_cast<int32_t>(word * 64) + __builtin_ctzll(changes), end);
    }

    // The bits of a word that pixels [begin, end) take.
    static uint64_t Bits(int32_t word, int32_t begin, int32_t end)
    {
        const int32_t low = std::max(begin - word * 64, 0);
        const int32_t high = std::min(end - word * 64, 64);
        return (high - low == 64 ? ~uint64_t{0} : ((uint64_t{1} << (high - low)) - 1)) << low;
    }

    std::vector<uint64_t> m_covered;
    std::vector<uint64_t> m_twice;
    std::vector<uint64_t> m_filled;
};

// A triangle's pixels of a row, with the texel positions of both passes.
struct PairedSpan {
    int32_t triangle;
    Span a;
    Span b;
};

// A row of one pass over what the passes before left.
void DrawPassRow(const MeshPass& pass, std::vector<ReachingTriangle>& reaching, uint32_t* row,
                 const SpanKernels& kernels)
{
    for (auto& [t, walk] : reaching) {
        const TriangleSpans& triangle = pass.triangles[static_cast<size_t>(t)];
        const Span span = triangle.Next(walk);
        if (span.begin >= span.end) {
            continue;
        }
        if (pass.blended) {
            kernels.blend(*pass.texture, JobOf(row, span, triangle), pass.alpha);
        } else {
            kernels.fill(*pass.texture, JobOf(row, span, triangle));
        }
    }
}

// Row r of an opaque pass and one of the same corners blended over it, over
// black. The pixels that one span alone covers are drawn with both at once;
// those that several cover are filled by the last of them, as the opaque pass
// would leave them, and blended by each in turn.
void DrawPairedRow(const MeshPass& under, const MeshPass& over, std::vector<ReachingTriangle>& reaching, int32_t r,
                   int32_t width, uint32_t* row, RowCoverage& coverage, std::vector<PairedSpan>& spans,
                   const SpanKernels& kernels)
{
    spans.clear();
    coverage.Clear();
    for (auto& [t, walk] : reaching) {
        const Span span = under.triangles[static_cast<size_t>(t)].Next(walk);
        if (span.begin < span.end) {
            // Member by member: a span built whole and copied in is read back before its parts are written.
            PairedSpan& paired = spans.emplace_back();
            paired.triangle = t;
            paired.a = span;
            paired.b = over.triangles[static_cast<size_t>(t)].Texels(span.begin, span.end, r);
            coverage.Mark(span.begin, span.end);
        }
    }
    // The pixels no span covers are black; all others are drawn over below.
    for (int32_t x = 0; x < width;) {
        const int32_t end = coverage.CoveredRunEnd(x, width);
        if (!coverage.Covered(x)) {
            std::fill(row + x, row + end, 0u);
        }
        x = end;
    }
    bool overlaps = false;
    for (const auto& [t, span, spanB] : spans) {
        const TriangleSpans& a = under.triangles[static_cast<size_t>(t)];
        const TriangleSpans& b = over.triangles[static_cast<size_t>(t)];
        for (int32_t x = span.begin; x < span.end;) {
            const int32_t end = coverage.TwiceRunEnd(x, span.end);
            if (coverage.Twice(x)) {
                overlaps = true;
            } else {
                kernels.crossFade(*under.texture, JobOf(row, span, a, x, end), *over.texture,
                                  JobOf(row, spanB, b, x, end), over.alpha);
            }
            x = end;
        }
    }
    if (!overlaps) {
        return;
    }
    for (auto last = spans.rbegin(); last != spans.rend(); ++last) {
        const auto& [t, span, spanB] = *last;
        const TriangleSpans& a = under.triangles[static_cast<size_t>(t)];
        for (int32_t x = span.begin; x < span.end;) {
            const int32_t end = coverage.TwiceRunEnd(x, span.end);
            for (; coverage.Twice(x) && x < end;) {
                const int32_t unfilled = coverage.FilledRunEnd(x, end);
                if (!coverage.Filled(x)) {
                    kernels.fill(*under.texture, JobOf(row, span, a, x, unfilled));
                    coverage.MarkFilled(x, unfilled);
                }
                x = unfilled;
            }
            x = end;
        }
    }
    for (const auto& [t, span, spanB] : spans) {
        const TriangleSpans& b = over.triangles[static_cast<size_t>(t)];
        for (int32_t x = span.begin; x < span.end;) {
            const int32_t end = coverage.TwiceRunEnd(x, span.end);
            if (coverage.Twice(x)) {
                kernels.blend(*over.texture, JobOf(row, spanB, b, x, end), over.alpha);
            }
            x = end;
        }
    }
}

}  // namespace

void StepFramePasses(const MorphStep& step, int32_t frame, int32_t frames, const Texture& textureA,
                     const Texture& textureB, int32_t width, int32_t height, std::vector<MeshPass>& passes)
{
    size_t count = 0;
    if (!textureA.Empty() && step.kind == step_kind::kPanZoom) {
        PanZoomPass(EmptiedPass(passes, count++, textureA), step, frame, frames, width, height);
    } else if (!textureA.Empty()) {
        MeshPassOver(EmptiedPass(passes, count++, textureA), step, step.pointsA, frame, frames, false, width, height);
        if (step.kind != step_kind::kMorph) {
            MeshPassOver(EmptiedPass(passes, count++, textureA), step, step.pointsA, frame, frames, true, width,
                         height);
        } else if (!textureB.Empty()) {
            MeshPassOver(EmptiedPass(passes, count++, textureB), step, step.pointsB, frame, frames, true, width,
                         height);
        }
    }
    passes.resize(count);
    // Both passes place the step's triangles at the same positions.
    if (passes.size() == 2) {
        passes[1].sameCorners = passes[1].meshTriangles == passes[0].meshTriangles;
    }
}

void DrawPassRows(const std::vector<MeshPass>& passes, int32_t width, int32_t rowBegin, int32_t rowEnd,
                  const SpanKernels& kernels, uint8_t* bits, int32_t stride)
{
    const bool paired = passes.size() == 2 && !passes[0].blended && passes[1].blended && passes[1].sameCorners;
    // Paired passes reach the same triangles.
    std::vector<RowTriangles> reaching;
    for (size_t p = 0; p < (paired ? 1 : passes.size()); ++p) {
        reaching.emplace_back(passes[p], rowBegin, rowEnd);
    }
    std::vector<uint32_t> row(static_cast<size_t>(width));
    RowCoverage coverage(width);
    std::vector<PairedSpan> spans;
    const RowPacking pack = ChosenRowPacking();
    for (int32_t r = rowBegin; r < rowEnd; ++r) {
        if (paired) {
            DrawPairedRow(passes[0], passes[1], reaching[0].Next(), r, width, row.data(), coverage, spans, kernels);
        } else {
            std::fill(row.begin(), row.end(), 0u);
            for (size_t p = 0; p < passes.size(); ++p) {
                DrawPassRow(passes[p], reaching[p].Next(), row.data(), kernels);
            }
        }
        pack(row.data(), width, bits + static_cast<ptrdiff_t>(r) * stride);
    }
}
