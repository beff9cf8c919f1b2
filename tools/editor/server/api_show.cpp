// GET /api/terms, GET and PUT /api/show, POST /api/save: the description in
// the editor and the format's terms it is written in.
#include "tools/common/tool_error.h"
#include "tools/description/description_text.h"
#include "tools/editor/model/changed_on_disk.h"
#include "tools/editor/server/answer_json.h"
#include "tools/editor/server/api_routes.h"

void GetTerms(EditorState&, const httplib::Request&, httplib::Response& response)
{
    SendJson(response, TermsJson());
}

void GetShow(EditorState& state, const httplib::Request&, httplib::Response& response)
{
    SendJson(response, state.Description());
}

void PutShow(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    // Parsing comes first, so text that cannot be parsed throws before Replace touches the state.
    // The answer below reads the description back from the state, after the replacement.
    const std::vector<std::string> warnings = state.Replace(ParseDescriptionText(request.body, state.Path()));
    SendJson(response, ReplacedShowJson(state.Description(), warnings));
}

void PostSave(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    // Only the exact value 1 overwrites; overwrite=true or a missing parameter does not.
    const bool overwrite = request.has_param("overwrite") && request.get_param_value("overwrite") == "1";
    try {
        state.Save(overwrite);
    } catch (const ChangedOnDisk& error) {
        // A 409 tells a file changed on disk from another failure to save.
        throw ApiError{409, error.what(), ""};
    } catch (const ToolError& error) {
        // Caught here because Serialized would answer a ToolError with 400, as if the request were
        // at fault.
        throw ApiError{500, error.what(), ""};
    }
    SendJson(response, SavedJson(state.Path()));
}
