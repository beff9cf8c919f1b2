/*
 * Triangulates the unit square around a step's key-point pairs, working on the midpoint of each
 * pair so that one list of triangles serves both point sets. Build drops earlier border points,
 * seeds one triangle near the centre and grows a closed clockwise front from it, one cheapest
 * point at a time, clipping notches after each addition. The gap between the final front and the
 * square is then filled with corner and border points. The front and its cached edge candidates
 * must shift together. Temporary data lives in per-thread scratch storage, while results go into
 * the step.
 */
#include "morph/mesh_builder.h"

#include "morph/candidate_grid.h"
#include "morph/ear_test.h"
#include "morph/mesh_angles.h"
#include "morph/mesh_scratch.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// An index that stands for a point the full key-point sets could not take.
constexpr int32_t kNoPoint = -1;

// The builder's working data, shared by all steps.
struct BuilderScratch {
    MeshScratch mesh;
    CandidateGrid grid;
    // The best candidate of the front edge that starts at each front
    // position, kept in step with `front`; `known` false means not yet
    // searched since the edge appeared.
    EdgeCandidate edgeBest[MorphStep::kMaxPoints];
    bool known[MorphStep::kMaxPoints];
};

// One set per thread: a mesh may be built ahead on a worker thread.
thread_local BuilderScratch g_scratch;

class MeshBuilder {
public:
    MeshBuilder(MorphStep& step, BuilderScratch& scratch) : m_step(step), m_scratch(scratch), m_mesh(scratch.mesh) {}

    void Build();

private:
    void PurgeMarkedPoints();
    int32_t AppendPoint(float ax, float ay, float bx, float by);
    void AppendCorners();
    void AddTriangle(int32_t p, int32_t q, int32_t r);
    void BuildSmallMesh(int32_t n);
    bool Seed(int32_t n);
    void GrowFront(int32_t n);
    bool FindCandidate(int32_t& point, int32_t& position);
    void InsertIntoFront(int32_t position, int32_t point);
    void RemoveFromFront(int32_t position);
    void FillNotches(int32_t n);
    int32_t NearestPoint(double x, double y, int32_t n) const;
    int32_t NearestFrontPosition(double x, double y) const;
    void WalkBorder(int32_t from, int32_t to, int32_t previous, int32_t closingCorner, bool horizontal, float edge);

    MorphStep& m_step;
    BuilderScratch& m_scratch;
    MeshScratch& m_mesh;
    // Point indices of the square's corners, clockwise from the top left, valid after
    // AppendCorners; kNoPoint where the set was full.
    std::array<int32_t, 4> m_corners = {};
};

void MeshBuilder::Build()
{
    PurgeMarkedPoints();
    const int32_t n = m_step.pointCount;
    for (int32_t i = 0; i < n; ++i) {
        m_mesh.midpoints[i] = {
            static_cast<float>((static_cast<double>(m_step.pointsA[i].x) + m_step.pointsB[i].x) * 0.5),
            static_cast<float>((static_cast<double>(m_step.pointsA[i].y) + m_step.pointsB[i].y) * 0.5)};
        m_mesh.consumed[i] = false;
    }
    m_step.triangleCount = 0;
    m_step.frontCount = 0;

    if (n < 3) {
        AppendCorners();
        BuildSmallMesh(n);
        return;
    }
    if (!Seed(n)) {
        return;
    }
    if (n > 3) {
        GrowFront(n);
    }
    if (m_step.frontCount == 0) {
        return;
    }
    const int32_t q00 = NearestFrontPosition(0, 0);
    const int32_t q10 = NearestFrontPosition(1, 0);
    const int32_t q11 = NearestFrontPosition(1, 1);
    const int32_t q01 = NearestFrontPosition(0, 1);
    if (q00 < 0 || q10 < 0 || q11 < 0 || q01 < 0) {
        return;
    }
    // The corners are appended only now because the front grows over the first n points, and
    // appended points get no midpoint in the scratch.
    AppendCorners();
    const auto [c0, c1, c2, c3] = m_corners;
    WalkBorder(q00, q10, c0, c1, true, 0);
    WalkBorder(q10, q11, c1, c2, false, 1);
    WalkBorder(q11, q01, c2, c3, true, 1);
    WalkBorder(q01, q00, c3, c0, false, 0);
}

// AppendPoint marks what it adds, so this removes the corners and border points of an earlier
// build. Only the state in pointsA decides, and both sets are compacted alike so that equal
// indices stay a pair.
void MeshBuilder::PurgeMarkedPoints()
{
    const int32_t count = std::clamp(m_step.pointCount, 0, MorphStep::kMaxPoints);
    int32_t kept = 0;
    for (int32_t j = 0; j < count; ++j) {
        if (m_step.pointsA[j].state != kMarkedPoint) {
            m_step.pointsA[kept] = m_step.pointsA[j];
            m_step.pointsB[kept] = m_step.pointsB[j];
            ++kept;
        }
    }
    m_step.pointCount = kept;
}

// Returns kNoPoint when the set is full; AddTriangle skips triangles with that index, so callers
// need no check of their own.
int32_t MeshBuilder::AppendPoint(float ax, float ay, float bx, float by)
{
    if (m_step.pointCount >= MorphStep::kMaxPoints) {
        return kNoPoint;
    }
    const int32_t index = m_step.pointCount++;
    m_step.pointsA[index] = {kMarkedPoint, ax, ay};
    m_step.pointsB[index] = {kMarkedPoint, bx, by};
    return index;
}

void MeshBuilder::AppendCorners()
{
    m_corners = {AppendPoint(0, 0, 0, 0), AppendPoint(1, 0, 1, 0), AppendPoint(1, 1, 1, 1), AppendPoint(0, 1, 0, 1)};
}

void MeshBuilder::AddTriangle(int32_t p, int32_t q, int32_t r)
{
    if (p == kNoPoint || q == kNoPoint || r == kNoPoint || p == q || q == r || p == r ||
        m_step.triangleCount >= MorphStep::kMaxTriangles) {
        return;
    }
    int32_t* triangle = m_step.triangles[m_step.triangleCount++];
    triangle[0] = p;
    triangle[1] = q;
    triangle[2] = r;
}

void MeshBuilder::BuildSmallMesh(int32_t n)
{
    const auto [c0, c1, c2, c3] = m_corners;
    if (n == 0) {
        AddTriangle(c0, c1, c3);
        AddTriangle(c1, c2, c3);
    } else if (n == 1) {
        AddTriangle(c0, 0, c1);
        AddTriangle(c1, 0, c2);
        AddTriangle(c2, 0, c3);
        AddTriangle(c3, 0, c0);
    } else {
        // On equal x the second point counts as left. Both points connect to c1 and c3, only the
        // left one to c0 and only the right one to c2.
        const int32_t left = m_mesh.midpoints[0].x < m_mesh.midpoints[1].x ? 0 : 1;
        const int32_t right = 1 - left;
        AddTriangle(c0, left, c1);
        AddTriangle(c1, left, right);
        AddTriangle(c1, right, c2);
        AddTriangle(c2, right, c3);
        AddTriangle(c3, right, left);
        AddTriangle(c3, left, c0);
    }
}

// The unconsumed pair whose midpoint is nearest to (x, y), lowest index on
// ties, or -1 when none is nearer than kNoCandidate.
int32_t MeshBuilder::NearestPoint(double x, double y, int32_t n) const
{
    double best = kNoCandidate;
    int32_t nearest = -1;
    for (int32_t m = 0; m < n; ++m) {
        if (m_mesh.consumed[m]) {
            continue;
        }
        const double distance = Distance(m_mesh.midpoints[m].x, m_mesh.midpoints[m].y, x, y);
        if (distance < best) {
            best = distance;
            nearest = m;
        }
    }
    return nearest;
}

// Returns a position in the front, not a point index, because WalkBorder steps through positions.
// Ties go to the lowest position.
int32_t MeshBuilder::NearestFrontPosition(double x, double y) const
{
    double best = kNoCandidate;
    int32_t nearest = -1;
    for (int32_t k = 0; k < m_step.frontCount; ++k) {
        const Midpoint& m = m_mesh.midpoints[m_step.front[k]];
        const double distance = Distance(m.x, m.y, x, y);
        if (distance < best) {
            best = distance;
            nearest = k;
        }
    }
    return nearest;
}

// Takes the point nearest the centre, the one nearest to it, and the one nearest the middle of
// that pair. Each is consumed before the next search, which could otherwise find the same point
// again.
bool MeshBuilder::Seed(int32_t n)
{
    const int32_t p0 = NearestPoint(0.5, 0.5, n);
    if (p0 < 0) {
        return false;
    }
    m_mesh.consumed[p0] = true;
    const Midpoint& m0 = m_mesh.midpoints[p0];
    const int32_t p1 = NearestPoint(m0.x, m0.y, n);
    if (p1 < 0) {
        return false;
    }
    m_mesh.consumed[p1] = true;
    const Midpoint& m1 = m_mesh.midpoints[p1];
    const int32_t p2 = NearestPoint((static_cast<double>(m0.x) + m1.x) / 2, (static_cast<double>(m0.y) + m1.y) / 2, n);
    if (p2 < 0) {
        return false;
    }
    m_mesh.consumed[p2] = true;
    AddTriangle(p0, p1, p2);

    // The front runs clockwise on the screen.
    const bool clockwise = CornerAngle(m1, m0, m_mesh.midpoints[p2]) >= 180;
    // CornerAngle measures the outside, so 180 or more at p1 means p0, p1, p2 already run
    // clockwise: (0, 0), (1, 0), (1, 1) give 180 - 270 + 360 = 270.
    m_step.front[0] = p0;
    m_step.front[1] = clockwise ? p1 : p2;
    m_step.front[2] = clockwise ? p2 : p1;
    m_step.frontCount = 3;
    return true;
}

void MeshBuilder::GrowFront(int32_t n)
{
    m_scratch.grid.Build(m_mesh, n);
    // Flags left by an earlier step would otherwise pass old candidates off as current.
    std::fill(std::begin(m_scratch.known), std::end(m_scratch.known), false);
    int32_t unconsumed = n - 3;
    while (m_step.frontCount != 0) {
        int32_t point;
        int32_t position;
        if (!FindCandidate(point, position)) {
            return;
        }
        const int32_t next = position + 1 == m_step.frontCount ? 0 : position + 1;
        AddTriangle(m_step.front[position], point, m_step.front[next]);
        // Inserting at next puts the point between the two ends of the edge. For the last edge
        // next is 0, which is the same place in a closed ring.
        InsertIntoFront(next, point);
        // Must be set before FillNotches, where EarIsEmpty looks only at unconsumed points.
        m_mesh.consumed[point] = true;
        --unconsumed;
        FillNotches(n);
        // Tested after FillNotches so that notches made by the last point are clipped too.
        if (unconsumed == 0) {
            return;
        }
    }
}

// The candidate of the whole front: the smallest cost, then the lowest point
// index, then the lowest front position, as a scan of every point against
// every edge in that order would find it.
bool MeshBuilder::FindCandidate(int32_t& point, int32_t& position)
{
    EdgeCandidate best;
    position = -1;
    for (int32_t k = 0; k < m_step.frontCount; ++k) {
        EdgeCandidate& edge = m_scratch.edgeBest[k];
        // A cached candidate stays right while its point is free, because points are only taken
        // away during growth and no other can become cheaper. For the same reason an edge without
        // a candidate never gains one.
        if (!m_scratch.known[k] || (edge.point >= 0 && m_mesh.consumed[edge.point])) {
            const int32_t next = k + 1 == m_step.frontCount ? 0 : k + 1;
            edge = m_scratch.grid.BestFor(m_mesh, m_step.front[k], m_step.front[next]);
            m_scratch.known[k] = true;
        }
        if (edge.point >= 0 && (edge.cost < best.cost || (edge.cost == best.cost && edge.point < best.point))) {
            best = edge;
            position = k;
        }
    }
    point = best.point;
    return position >= 0;
}

void MeshBuilder::InsertIntoFront(int32_t position, int32_t point)
{
    const int32_t count = m_step.frontCount;
    // The ranges overlap and move up, so the copy runs from the back. The three arrays are indexed
    // by front position and must shift alike.
    std::copy_backward(m_step.front + position, m_step.front + count, m_step.front + count + 1);
    std::copy_backward(m_scratch.edgeBest + position, m_scratch.edgeBest + count, m_scratch.edgeBest + count + 1);
    std::copy_backward(m_scratch.known + position, m_scratch.known + count, m_scratch.known + count + 1);
    m_step.front[position] = point;
    m_step.frontCount = count + 1;
    // The edges into and out of the new point are new.
    m_scratch.known[position] = false;
    m_scratch.known[position == 0 ? count : position - 1] = false;
}

void MeshBuilder::RemoveFromFront(int32_t position)
{
    const int32_t count = m_step.frontCount;
    std::copy(m_step.front + position + 1, m_step.front + count, m_step.front + position);
    std::copy(m_scratch.edgeBest + position + 1, m_scratch.edgeBest + count, m_scratch.edgeBest + position);
    std::copy(m_scratch.known + position + 1, m_scratch.known + count, m_scratch.known + position);
    m_step.frontCount = count - 1;
    // The edge that now bridges the removed point is new.
    if (m_step.frontCount > 0) {
        m_scratch.known[position == 0 ? m_step.frontCount - 1 : position - 1] = false;
    }
}

// Clips every corner of the front that is a notch (below 150 degrees) with
// no unconsumed midpoint inside, rescanning from the start after each clip.
void MeshBuilder::FillNotches(int32_t n)
{
    int32_t i = 0;
    while (i < m_step.frontCount) {
        const int32_t count = m_step.frontCount;
        const int32_t prev = m_step.front[i == 0 ? count - 1 : i - 1];
        const int32_t here = m_step.front[i];
        const int32_t next = m_step.front[i + 1 == count ? 0 : i + 1];
        // A straight front gives 180 here, so below 150 the corner bends inward. With prev (0, 0),
        // here (0.5, 0.5) and next (1, 0) the angle is 45 - 315 + 360 = 90, and the notch may be
        // clipped.
        if (CornerAngle(m_mesh.midpoints[here], m_mesh.midpoints[prev], m_mesh.midpoints[next]) < 150 &&
            EarIsEmpty(m_mesh, n, prev, here, next)) {
            AddTriangle(prev, here, next);
            RemoveFromFront(i);
            // The clip changes the angles at both neighbours, even one already passed. Each clip
            // shortens the front by one, so the loop ends.
            i = 0;
        } else {
            ++i;
        }
    }
}

// Closes the gap between the front from position `from` to position `to`
// and one side of the square with border points that slide along it.
void MeshBuilder::WalkBorder(int32_t from, int32_t to, int32_t previous, int32_t closingCorner, bool horizontal,
                             float edge)
{
    const auto mean = [](float a, float b) { return static_cast<float>((static_cast<double>(a) + b) / 2); };
    // When from equals to, no border point is added and the final triangle alone joins the two
    // corners to that front point.
    for (int32_t k = from; k != to; k = k + 1 == m_step.frontCount ? 0 : k + 1) {
        const int32_t here = m_step.front[k];
        const int32_t next = m_step.front[k + 1 == m_step.frontCount ? 0 : k + 1];
        const KeyPoint& a0 = m_step.pointsA[here];
        const KeyPoint& a1 = m_step.pointsA[next];
        const KeyPoint& b0 = m_step.pointsB[here];
        const KeyPoint& b1 = m_step.pointsB[next];
        // The free coordinate is averaged separately in A and B: x of 0.2 and 0.6 in A puts the
        // point at 0.4 there, while B may place it elsewhere along the same side.
        const int32_t border = horizontal ? AppendPoint(mean(a0.x, a1.x), edge, mean(b0.x, b1.x), edge)
                                          : AppendPoint(edge, mean(a0.y, a1.y), edge, mean(b0.y, b1.y));
        // The two triangles form a strip between front and border; previous then moves on so that
        // the next piece shares the edge from next to border.
        AddTriangle(previous, here, border);
        AddTriangle(here, border, next);
        previous = border;
    }
    AddTriangle(previous, m_step.front[to], closingCorner);
}

}  // namespace

// Builds at most once while meshBuilt stays set. Clearing the flag allows a rebuild, since Build
// removes its own earlier points and resets the counts.
void BuildMesh(MorphStep& step)
{
    if (step.meshBuilt) {
        return;
    }
    step.meshBuilt = true;
    MeshBuilder(step, g_scratch).Build();
}

// The triangle indices refer to the compacted and extended point sets, so both sets must travel
// with the triangles. Copying meshBuilt keeps a later BuildMesh on this step from repeating
// finished work.
void TakeMesh(MorphStep& step, const MorphStep& built)
{
    step.pointCount = built.pointCount;
    std::copy(std::begin(built.pointsA), std::end(built.pointsA), std::begin(step.pointsA));
    std::copy(std::begin(built.pointsB), std::end(built.pointsB), std::begin(step.pointsB));
    std::copy(&built.triangles[0][0], &built.triangles[0][0] + 3 * MorphStep::kMaxPoints, &step.triangles[0][0]);
    step.triangleCount = built.triangleCount;
    std::copy(std::begin(built.front), std::end(built.front), std::begin(step.front));
    step.frontCount = built.frontCount;
    step.meshBuilt = built.meshBuilt;
}
