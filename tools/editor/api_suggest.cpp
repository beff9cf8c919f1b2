// GET /api/suggest: key-point pairs for a step's pictures, as showtool
// suggest finds them.
#include "tools/editor/api_routes.h"
#include "tools/editor/step_query.h"
#include "tools/suggest/suggested_steps.h"
#include "tools/suggest/suggestion_json.h"

void AddSuggestRoutes(httplib::Server& server, EditorSession& session)
{
    server.Get("/api/suggest", Serialized(session, [](EditorState& state, const httplib::Request& request,
                                                      httplib::Response& response) {
                   const Show& show = state.BuiltShow();
                   const int32_t step = KeyPointStepQuery(request, show);
                   std::string missing;
                   // SuggestStepPoints answers in two ways: a suggestion, or an empty optional
                   // with the reason in missing.
                   const std::optional<PointSuggestion> suggestion = SuggestStepPoints(show, step, missing);
                   // Tested before the suggestion is dereferenced below. The reason goes to the
                   // client as a 400 with the step's number in front, so it should read well after
                   // "step 3: ".
                   if (!suggestion) {
                       throw ApiError{400, "step " + std::to_string(step) + ": " + missing, ""};
                   }
                   SendJson(response, SuggestionJson(*suggestion));
               }));
}
