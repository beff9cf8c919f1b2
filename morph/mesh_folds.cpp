/*
 * Checks a built mesh for places where it folds over itself and puts the findings into words.
 * FindMeshFolds indexes the triangles by edge once, then tests that same index against the point
 * positions in A, in B and midway, so a fault present in all three poses is reported three times.
 * DescribeMeshFolds counts the folds by kind and pose and turns mesh point indices back into pair
 * numbers. It needs the list that KeptPairNumbers makes from the record as it was before BuildMesh
 * dropped its marked pairs.
 */
#include "morph/mesh_folds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

// Twice the area below which a triangle counts as flat: about a tenth of a
// pixel on a 1000-pixel picture.
constexpr double kLeastDoubleArea = 1e-7;

struct Point {
    double x;
    double y;
};

Point PointAt(const MorphStep& step, int32_t index, MeshPose pose)
{
    const KeyPoint& a = step.pointsA[index];
    const KeyPoint& b = step.pointsB[index];
    switch (pose) {
        case MeshPose::A:
            return {a.x, a.y};
        case MeshPose::B:
            return {b.x, b.y};
        case MeshPose::Midway:
            break;
    }
    return {(static_cast<double>(a.x) + b.x) / 2, (static_cast<double>(a.y) + b.y) / 2};
}

// Twice the signed area of p, q, r: positive when they turn one way,
// negative the other, zero on a line.
double Turn(Point p, Point q, Point r)
{
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

bool PointsAreValid(const MorphStep& step, const int32_t* triangle)
{
    return std::all_of(triangle, triangle + 3, [&](int32_t i) { return i >= 0 && i < step.pointCount; });
}

using Edge = std::pair<int32_t, int32_t>;  // its two points, the lower index first

// Neighbouring triangles may name a shared edge in opposite directions; ordering the ends makes 7,
// 3 and 3, 7 the same map key.
Edge EdgeOf(int32_t p, int32_t q)
{
    return {std::min(p, q), std::max(p, q)};
}

// Each edge of the mesh with the triangles that have it.
std::map<Edge, std::vector<int32_t>> EdgeTriangles(const MorphStep& step)
{
    std::map<Edge, std::vector<int32_t>> edges;
    for (int32_t t = 0; t < step.triangleCount; ++t) {
        const int32_t* triangle = step.triangles[t];
        if (!PointsAreValid(step, triangle)) {
            continue;
        }
        // The modulo closes the triangle: corners 4, 9, 2 give the edges (4, 9), (2, 9) and (2,
        // 4). An edge enters the map only together with a triangle, so no list in it is empty.
        for (int32_t side = 0; side < 3; ++side) {
            edges[EdgeOf(triangle[side], triangle[(side + 1) % 3])].push_back(t);
        }
    }
    return edges;
}

// The corner of a triangle that is not on the edge.
int32_t OppositeCorner(const int32_t* triangle, const Edge& edge)
{
    for (int32_t side = 0; side < 3; ++side) {
        if (triangle[side] != edge.first && triangle[side] != edge.second) {
            return triangle[side];
        }
    }
    // Reached only when a triangle repeats a point and has no corner off the edge. The corner
    // returned is then an end of the edge, its Turn is zero, and no flip is reported for it.
    return triangle[0];
}

void AddFold(std::vector<MeshFold>& folds, MeshFold::Kind kind, MeshPose pose, std::vector<int32_t> triangles,
             const MorphStep& step)
{
    // The set lists a shared corner once, so two triangles with a common edge give four points,
    // not six, and a point counts once per fold.
    std::set<int32_t> points;
    for (int32_t t : triangles) {
        points.insert(step.triangles[t], step.triangles[t] + 3);
    }
    folds.push_back({kind, pose, std::move(triangles), {points.begin(), points.end()}});
}

bool Cross(Point p, Point q, Point r, Point s)
{
    // Quick refusal on the boxes before the exact test.
    if (std::max(p.x, q.x) < std::min(r.x, s.x) || std::max(r.x, s.x) < std::min(p.x, q.x) ||
        std::max(p.y, q.y) < std::min(r.y, s.y) || std::max(r.y, s.y) < std::min(p.y, q.y)) {
        return false;
    }
    const double r1 = Turn(p, q, r);
    const double s1 = Turn(p, q, s);
    const double p2 = Turn(r, s, p);
    const double q2 = Turn(r, s, q);
    // Both segments must have their ends strictly on opposite sides of the other, so touching or
    // collinear segments do not cross. For (0,0)-(1,1) and (0,1)-(1,0) the turns are 1, -1 and -1,
    // 1: a crossing.
    return ((r1 > 0 && s1 < 0) || (r1 < 0 && s1 > 0)) && ((p2 > 0 && q2 < 0) || (p2 < 0 && q2 > 0));
}

void FindFoldsInPose(const MorphStep& step, const std::map<Edge, std::vector<int32_t>>& edges, MeshPose pose,
                     std::vector<MeshFold>& folds)
{
    for (int32_t t = 0; t < step.triangleCount; ++t) {
        const int32_t* triangle = step.triangles[t];
        // The index check must come first, as PointAt reads the point arrays unchecked. A right
        // triangle with legs 0.001 and 0.00005 has a double area of 5e-8 and counts as flat.
        if (PointsAreValid(step, triangle) &&
            std::abs(Turn(PointAt(step, triangle[0], pose), PointAt(step, triangle[1], pose),
                          PointAt(step, triangle[2], pose))) < kLeastDoubleArea) {
            AddFold(folds, MeshFold::Kind::Flat, pose, {t}, step);
        }
    }
    for (const auto& [edge, triangles] : edges) {
        // An edge on the rim has one triangle and so no neighbour to compare with.
        if (triangles.size() != 2) {
            continue;
        }
        const Point p = PointAt(step, edge.first, pose);
        const Point q = PointAt(step, edge.second, pose);
        const double one = Turn(p, q, PointAt(step, OppositeCorner(step.triangles[triangles[0]], edge), pose));
        const double other = Turn(p, q, PointAt(step, OppositeCorner(step.triangles[triangles[1]], edge), pose));
        // Both turns are taken along the same p to q, so the corner order stored in the triangles
        // does not matter. Proper neighbours lie on opposite sides and give a negative product.
        // With p (0,0), q (1,0) and corners (0.5,0.5) and (0.5,0.2) the turns are 0.5 and 0.2, so
        // one triangle lies over the other.
        if (one * other > 0) {
            AddFold(folds, MeshFold::Kind::Flipped, pose, triangles, step);
        }
    }
    // A crossing is recorded with just the first triangle of either edge, which is enough to name
    // the points around it.
    std::vector<std::pair<Edge, int32_t>> list;
    for (const auto& [edge, triangles] : edges) {
        list.emplace_back(edge, triangles[0]);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Edge& e = list[i].first;
        // Starting at i + 1 compares two edges once. The work grows with the square of the edge
        // count: 300 edges make 44,850 comparisons per pose.
        for (size_t j = i + 1; j < list.size(); ++j) {
            const Edge& f = list[j].first;
            // Edges with a common point meet there by design, so they are not tested.
            if (e.first == f.first || e.first == f.second || e.second == f.first || e.second == f.second) {
                continue;
            }
            if (Cross(PointAt(step, e.first, pose), PointAt(step, e.second, pose), PointAt(step, f.first, pose),
                      PointAt(step, f.second, pose))) {
                AddFold(folds, MeshFold::Kind::Crossing, pose, {list[i].second, list[j].second}, step);
            }
        }
    }
}

const char* PoseName(MeshPose pose)
{
    switch (pose) {
        case MeshPose::A:
            return "in A";
        case MeshPose::B:
            return "in B";
        case MeshPose::Midway:
            break;
    }
    return "midway";
}

const char* KindName(MeshFold::Kind kind, bool plural)
{
    switch (kind) {
        case MeshFold::Kind::Flipped:
            return plural ? "flipped triangles" : "flipped triangle";
        case MeshFold::Kind::Flat:
            return plural ? "triangles without area" : "triangle without area";
        case MeshFold::Kind::Crossing:
            break;
    }
    return plural ? "crossing edges" : "crossing edge";
}

}  // namespace

// The position in the result is the point's index in the mesh, the value its index in the record.
// With pair 1 of four marked, the result is 0, 2, 3, so mesh point 1 is pair 2.
std::vector<int32_t> KeptPairNumbers(const MorphStep& step)
{
    std::vector<int32_t> pairs;
    const int32_t count = std::clamp(step.pointCount, 0, MorphStep::kMaxPoints);
    for (int32_t i = 0; i < count; ++i) {
        if (step.pointsA[i].state != kMarkedPoint) {
            pairs.push_back(i);
        }
    }
    return pairs;
}

std::vector<MeshFold> FindMeshFolds(const MorphStep& built)
{
    std::vector<MeshFold> folds;
    const auto edges = EdgeTriangles(built);
    for (MeshPose pose : {MeshPose::A, MeshPose::B, MeshPose::Midway}) {
        FindFoldsInPose(built, edges, pose, folds);
    }
    return folds;
}

// No folds give an empty text. Two flips in A on points 0, 2, 5 and 6, with pair numbers 0, 2, 3,
// give "2 flipped triangles in A; pairs involved: 0, 3 and corner or border points".
std::string DescribeMeshFolds(const std::vector<MeshFold>& folds, const std::vector<int32_t>& pairNumbers)
{
    std::map<std::pair<MeshFold::Kind, MeshPose>, int32_t> counts;
    std::set<int32_t> pairs;
    bool added = false;
    for (const MeshFold& fold : folds) {
        ++counts[{fold.kind, fold.pose}];
        for (int32_t point : fold.points) {
            // Points past the end of the list are those BuildMesh appended; they have no pair
            // number and are only noted as present.
            if (point < static_cast<int32_t>(pairNumbers.size())) {
                pairs.insert(pairNumbers[point]);
            } else {
                added = true;
            }
        }
    }
    std::string text;
    for (const auto& [key, count] : counts) {
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + KindName(key.first, count != 1) + " " +
                PoseName(key.second);
    }
    std::string involved;
    for (int32_t pair : pairs) {
        involved += (involved.empty() ? "" : ", ") + std::to_string(pair);
    }
    if (!involved.empty()) {
        text += std::string("; pairs involved: ") + involved;
    }
    if (added) {
        text += involved.empty() ? "; at corner and border points only" : " and corner or border points";
    }
    return text;
}
