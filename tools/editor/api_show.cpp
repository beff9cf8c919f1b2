// GET and PUT /api/show, POST /api/save: the description in the editor.
#include "tools/description_text.h"
#include "tools/editor/api_routes.h"
#include "tools/tool_error.h"

void AddShowRoutes(httplib::Server& server, EditorSession& session)
{
    server.Get("/api/show",
               Serialized(session, [](EditorState& state, const httplib::Request&, httplib::Response& response) {
                   SendJson(response, state.Description());
               }));
    server.Put(
        "/api/show",
        Serialized(session, [](EditorState& state, const httplib::Request& request, httplib::Response& response) {
            // Parsing comes first, so a body that fails to parse throws before Replace is called
            // and the description held so far stays.
            const std::vector<std::string> warnings = state.Replace(ParseDescriptionText(request.body, state.Path()));
            // Read after Replace, so the client gets the description as the editor now holds it,
            // with the warnings added to this answer only.
            Json answer = state.Description();
            answer["warnings"] = warnings;
            SendJson(response, answer);
        }));
    server.Post("/api/save",
                Serialized(session, [](EditorState& state, const httplib::Request&, httplib::Response& response) {
                    // A ToolError from saving is turned into a 500 with its message; other
                    // exceptions pass through. The answer below is sent only when Save returned
                    // normally.
                    try {
                        state.Save();
                    } catch (const ToolError& error) {
                        throw ApiError{500, error.what(), ""};
                    }
                    SendJson(response, {{"saved", state.Path()}});
                }));
}
