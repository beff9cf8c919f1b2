// GET /api/frame and /api/playlist: the built show's frames as showtool
// render draws them, and where each step's entries lie.
#include "tools/editor/model/playlist_spans.h"
#include "tools/editor/server/answer_json.h"
#include "tools/editor/server/api_routes.h"

namespace {

// The frame sizes the editor draws.
constexpr int32_t kLargestFrameSide = 4096;

}  // namespace

void GetPlaylist(EditorState& state, const httplib::Request&, httplib::Response& response)
{
    SendJson(response, PlaylistJson(SpansOfPlaylist(state.BuiltShow())));
}

void GetFrame(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    const int32_t width = QueryNumber(request, "width", 1, kLargestFrameSide);
    const int32_t height = QueryNumber(request, "height", 1, kLargestFrameSide);
    const int32_t entries = PlayedEntryCount(state.BuiltShow());
    const int32_t entry = QueryNumber(request, "entry", 0, entries - 1, 404);
    response.set_content(state.FramePng(entry, width, height), "image/png");
}
