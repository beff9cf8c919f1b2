#include "morph/candidate_grid.h"

#include "morph/mesh_angles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// The grid covers the midpoints within this band around the unit square.
constexpr float kGridLow = -2;
constexpr float kGridHigh = 3;

// A lower bound of the cost per unit of distance r between a point and the
// middle of an edge, valid once r exceeds half the edge: the edge is then
// seen under at most a right angle, a pseudo-angle changes by at least 45
// per radian, and the two distances to the ends add up to at least 2r, so
// cost >= 45 x (pi / 2) x 500 x 2r. Kept about 1% below that.
constexpr double kCostPerDistance = 0.99 * 45 * (std::numbers::pi / 2) * 500 * 2;

bool WithinGrid(const Midpoint& m)
{
    return m.x >= kGridLow && m.x <= kGridHigh && m.y >= kGridLow && m.y <= kGridHigh;
}

}  // namespace

void CandidateGrid::Build(const MeshScratch& scratch, int32_t count)
{
    float left = kGridHigh;
    float right = kGridLow;
    float top = kGridHigh;
    float bottom = kGridLow;
    int32_t inside = 0;
    for (int32_t m = 0; m < count; ++m) {
        const Midpoint& p = scratch.midpoints[m];
        if (WithinGrid(p)) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            ++inside;
        }
    }
    m_side = std::clamp(static_cast<int32_t>(std::sqrt(inside / 2.0)), 1, kMaxSide);
    m_left = left;
    m_top = top;
    m_cellWidth = std::max((static_cast<double>(right) - left) / m_side, 1e-6);
    m_cellHeight = std::max((static_cast<double>(bottom) - top) / m_side, 1e-6);

    // Counting sort of the points by cell, in index order within a cell.
    std::fill(std::begin(m_cellStart), std::end(m_cellStart), 0);
    m_outsideCount = 0;
    for (int32_t m = 0; m < count; ++m) {
        const Midpoint& p = scratch.midpoints[m];
        if (WithinGrid(p)) {
            ++m_cellStart[CellRow(p.y) * m_side + CellColumn(p.x) + 1];
        } else {
            m_outside[m_outsideCount++] = m;
        }
    }
    for (int32_t cell = 0; cell < m_side * m_side; ++cell) {
        m_cellStart[cell + 1] += m_cellStart[cell];
    }
    int32_t next[kMaxSide * kMaxSide];
    std::copy(m_cellStart, m_cellStart + m_side * m_side, next);
    for (int32_t m = 0; m < count; ++m) {
        const Midpoint& p = scratch.midpoints[m];
        if (WithinGrid(p)) {
            m_cellPoints[next[CellRow(p.y) * m_side + CellColumn(p.x)]++] = m;
        }
    }
}

int32_t CandidateGrid::CellColumn(double x) const
{
    const double column = std::floor((x - m_left) / m_cellWidth);
    return static_cast<int32_t>(std::clamp(column, 0.0, m_side - 1.0));
}

int32_t CandidateGrid::CellRow(double y) const
{
    const double row = std::floor((y - m_top) / m_cellHeight);
    return static_cast<int32_t>(std::clamp(row, 0.0, m_side - 1.0));
}

void CandidateGrid::Consider(const MeshScratch& scratch, int32_t m, int32_t edgeStart, int32_t edgeEnd,
                             EdgeCandidate& best)
{
    if (scratch.consumed[m]) {
        return;
    }
    const double cost = CandidateCost(scratch.midpoints[m], scratch.midpoints[edgeStart], scratch.midpoints[edgeEnd]);
    if (cost < best.cost || (cost == best.cost && best.point >= 0 && m < best.point)) {
        best = {m, cost};
    }
}

void CandidateGrid::ConsiderCell(const MeshScratch& scratch, int32_t cell, int32_t edgeStart, int32_t edgeEnd,
                                 EdgeCandidate& best) const
{
    for (int32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
        Consider(scratch, m_cellPoints[k], edgeStart, edgeEnd, best);
    }
}

EdgeCandidate CandidateGrid::BestFor(const MeshScratch& scratch, int32_t edgeStart, int32_t edgeEnd) const
{
    EdgeCandidate best;
    for (int32_t k = 0; k < m_outsideCount; ++k) {
        Consider(scratch, m_outside[k], edgeStart, edgeEnd, best);
    }

    const Midpoint& a = scratch.midpoints[edgeStart];
    const Midpoint& b = scratch.midpoints[edgeEnd];
    const double centreX = (static_cast<double>(a.x) + b.x) / 2;
    const double centreY = (static_cast<double>(a.y) + b.y) / 2;
    const double halfEdge = Distance(a.x, a.y, b.x, b.y) / 2;
    const int32_t column = CellColumn(centreX);
    const int32_t row = CellRow(centreY);
    const double cellSize = std::min(m_cellWidth, m_cellHeight);

    // Rings of cells around the edge's centre, nearest first. Every point in
    // ring r lies at least (r - 1) cells from the centre (or from its nearest
    // point in the grid, which is no farther).
    for (int32_t ring = 0; ring < m_side; ++ring) {
        const double nearest = (ring - 1) * cellSize;
        if (nearest > halfEdge && nearest * kCostPerDistance > best.cost) {
            break;
        }
        const int32_t top = row - ring;
        const int32_t bottom = row + ring;
        const int32_t left = column - ring;
        const int32_t right = column + ring;
        for (int32_t r = std::max(top, 0); r <= std::min(bottom, m_side - 1); ++r) {
            if (r == top || r == bottom) {
                for (int32_t c = std::max(left, 0); c <= std::min(right, m_side - 1); ++c) {
                    ConsiderCell(scratch, r * m_side + c, edgeStart, edgeEnd, best);
                }
                continue;
            }
            if (left >= 0) {
                ConsiderCell(scratch, r * m_side + left, edgeStart, edgeEnd, best);
            }
            if (right < m_side) {
                ConsiderCell(scratch, r * m_side + right, edgeStart, edgeEnd, best);
            }
        }
    }
    return best;
}
