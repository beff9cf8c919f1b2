// GET /api/mesh: a step's mesh as showtool mesh builds it, with its folds.
#include "morph/mesh_builder.h"
#include "morph/mesh_folds.h"
#include "tools/editor/api_routes.h"
#include "tools/editor/step_query.h"
#include "tools/inspect/mesh_json.h"

#include <set>

void AddMeshRoutes(httplib::Server& server, EditorSession& session)
{
    server.Get("/api/mesh", Serialized(session, [](EditorState& state, const httplib::Request& request,
                                                   httplib::Response& response) {
                   const Show& show = state.BuiltShow();
                   // A copy, because BuildMesh writes into the step and the editor's show must
                   // stay as it is.
                   MorphStep step = *show.steps[KeyPointStepQuery(request, show)];
                   // Taken before BuildMesh works on the copy, so the numbers refer to the pairs
                   // as the show holds them.
                   const std::vector<int32_t> pairs = KeptPairNumbers(step);
                   BuildMesh(step);
                   Json points = Json::array();
                   // Read after BuildMesh, so this is the point list the mesh was built with. Each
                   // row holds A's x and y, then B's x and y.
                   for (int32_t i = 0; i < step.pointCount; ++i) {
                       points.push_back({FloatValue(step.pointsA[i].x), FloatValue(step.pointsA[i].y),
                                         FloatValue(step.pointsB[i].x), FloatValue(step.pointsB[i].y)});
                   }
                   Json triangles = Json::array();
                   for (int32_t i = 0; i < step.triangleCount; ++i) {
                       triangles.push_back({step.triangles[i][0], step.triangles[i][1], step.triangles[i][2]});
                   }
                   const std::vector<MeshFold> folds = FindMeshFolds(step);
                   // A set, so a triangle that belongs to two folds is sent once: folds with
                   // triangles 3, 7 and 7, 9 give 3, 7, 9.
                   std::set<int32_t> folded;
                   for (const MeshFold& fold : folds) {
                       folded.insert(fold.triangles.begin(), fold.triangles.end());
                   }
                   // "text" is a string that itself contains JSON, not a nested object. "folds" is
                   // an empty string when nothing folds.
                   SendJson(response, {
                                          {"text", MeshJson(step, pairs).dump()},
                                          {"points", std::move(points)},
                                          {"pairs", pairs},
                                          {"triangles", std::move(triangles)},
                                          {"folded", folded},
                                          {"folds", folds.empty() ? "" : DescribeMeshFolds(folds, pairs)},
                                      });
               }));
}
