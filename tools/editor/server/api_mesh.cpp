// GET /api/mesh: a step's mesh as showtool mesh builds it, with its folds.
#include "tools/editor/model/key_point_steps.h"
#include "tools/editor/server/answer_json.h"
#include "tools/editor/server/api_routes.h"
#include "tools/editor/server/step_query.h"

void GetMesh(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    const Show& show = state.BuiltShow();
    SendJson(response, MeshAnswerJson(MeshOfStep(show, KeyPointStepQuery(request, show))));
}
