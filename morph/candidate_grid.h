#pragma once

#include "morph/mesh_scratch.h"

#include <cstdint>

// Costs of 1,000,000 and more never win a candidate search.
constexpr double kNoCandidate = 1000000;

// The point that closes one front edge best, or point -1 when none costs
// less than kNoCandidate. Among equal costs the lowest point index wins.
struct EdgeCandidate {
    int32_t point = -1;
    double cost = kNoCandidate;
};

// The midpoints sorted into a grid of cells, so that the best candidate for
// a front edge is found by looking at the cells around the edge only, out to
// the distance beyond which no point can cost less than the best so far.
class CandidateGrid {
public:
    void Build(const MeshScratch& scratch, int32_t count);
    // Searches the unconsumed points for the edge between the midpoints of
    // two key points.
    EdgeCandidate BestFor(const MeshScratch& scratch, int32_t edgeStart, int32_t edgeEnd) const;

private:
    static constexpr int32_t kMaxSide = 32;

    int32_t CellColumn(double x) const;
    int32_t CellRow(double y) const;
    static void Consider(const MeshScratch& scratch, int32_t m, int32_t edgeStart, int32_t edgeEnd,
                         EdgeCandidate& best);
    void ConsiderCell(const MeshScratch& scratch, int32_t cell, int32_t edgeStart, int32_t edgeEnd,
                      EdgeCandidate& best) const;

    int32_t m_side = 1;
    double m_left = 0;
    double m_top = 0;
    double m_cellWidth = 1;
    double m_cellHeight = 1;
    int32_t m_cellStart[kMaxSide * kMaxSide + 1] = {};
    int32_t m_cellPoints[MorphStep::kMaxPoints] = {};
    // Points far outside the unit square, looked at for every edge.
    int32_t m_outside[MorphStep::kMaxPoints] = {};
    int32_t m_outsideCount = 0;
};
