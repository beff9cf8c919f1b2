// showtool mesh: the triangle mesh of one step.
#include "morph/mesh_builder.h"
#include "tools/commands.h"
#include "tools/json_fields.h"
#include "tools/loaded_show.h"
#include "tools/step_option.h"

#include <cstdio>

const char kMeshUsage[] =
    "showtool mesh FILE --step N --json\n"
    "    Builds the mesh of step N (from 0) of the show in FILE and prints its\n"
    "    key points (after deleted ones are dropped and the corner and border\n"
    "    points added) and its triangles.\n";

namespace {

Json PointList(const KeyPoint* points, int32_t count)
{
    Json list = Json::array();
    for (int32_t i = 0; i < count; ++i) {
        list.push_back({points[i].state, FloatValue(points[i].x), FloatValue(points[i].y)});
    }
    return list;
}

}  // namespace

int RunMesh(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--step"}, {"--json"}, 1, {"--step", "--json"});
    const auto loaded = LoadShow(line.positional[0]);
    MorphStep& step = *loaded->show.steps[StepOption(line, line.positional[0], loaded->show)];
    BuildMesh(step);
    Json triangles = Json::array();
    for (int32_t i = 0; i < step.triangleCount; ++i) {
        triangles.push_back({step.triangles[i][0], step.triangles[i][1], step.triangles[i][2]});
    }
    const Json mesh = {
        {"pointCount", step.pointCount},
        {"pointsA", PointList(step.pointsA, step.pointCount)},
        {"pointsB", PointList(step.pointsB, step.pointCount)},
        {"triangles", std::move(triangles)},
    };
    std::fputs((mesh.dump() + "\n").c_str(), stdout);
    return 0;
}
