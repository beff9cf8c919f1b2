// GET /api/suggest: key-point pairs for a step's pictures, as showtool
// suggest finds them.
#include "tools/editor/model/key_point_steps.h"
#include "tools/editor/server/api_routes.h"
#include "tools/editor/server/step_query.h"
#include "tools/suggest/suggestion_json.h"

void GetSuggest(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    const Show& show = state.BuiltShow();
    SendJson(response, SuggestionJson(SuggestionForStep(show, KeyPointStepQuery(request, show))));
}
