/*
 * Writes a built mesh as JSON. Both point lists keep the step's order, so the three indexes of a
 * triangle pick the matching corners in either one.
 */
#include "tools/inspect/mesh_json.h"

namespace {

Json PointList(const KeyPoint* points, int32_t count, const std::vector<int32_t>& pairs)
{
    Json list = Json::array();
    for (int32_t i = 0; i < count; ++i) {
        // The key points come first: with 4 pairs and 8 points, points 0 to 3 carry their pair and
        // 4 to 7 are marked as added.
        Json point = i < static_cast<int32_t>(pairs.size()) ? Json{{"pair", pairs[i]}} : Json{{"added", true}};
        point["x"] = FloatValue(points[i].x);
        point["y"] = FloatValue(points[i].y);
        list.push_back(std::move(point));
    }
    return list;
}

}  // namespace

Json MeshJson(const MorphStep& step, const std::vector<int32_t>& pairs)
{
    Json triangles = Json::array();
    for (int32_t i = 0; i < step.triangleCount; ++i) {
        triangles.push_back({step.triangles[i][0], step.triangles[i][1], step.triangles[i][2]});
    }
    return {
        {"pointCount", step.pointCount},
        {"pointsA", PointList(step.pointsA, step.pointCount, pairs)},
        {"pointsB", PointList(step.pointsB, step.pointCount, pairs)},
        {"triangles", std::move(triangles)},
    };
}
