// GET /api/frame and /api/playlist: the built show's frames as showtool
// render draws them, and where each step's entries lie.
#include "playback/model/playback_model.h"
#include "tools/editor/api_routes.h"

namespace {

// The frame sizes the editor draws.
constexpr int32_t kLargestFrameSide = 4096;

}  // namespace

// Both handlers build a playlist of their own from the current show with the same arguments, so an
// entry number from /api/playlist fits /api/frame as long as the show is not changed in between.
void AddFrameRoutes(httplib::Server& server, EditorSession& session)
{
    server.Get("/api/playlist",
               Serialized(session, [](EditorState& state, const httplib::Request&, httplib::Response& response) {
                   const Show& show = state.BuiltShow();
                   PlaybackModel model(show);
                   model.BuildPlaylist(false, false);
                   Json steps = Json::array();
                   for (int32_t step = 0; step < show.stepCount; ++step) {
                       // Steps without entries keep -1 for both, and the array index remains the
                       // step's number.
                       steps.push_back({{"first", -1}, {"last", -1}});
                   }
                   const std::vector<PlaylistEntry>& entries = model.Playlist();
                   for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) {
                       Json& step = steps[static_cast<size_t>(entries[static_cast<size_t>(i)].step)];
                       // first is set once, while last is overwritten by each later entry. Entries
                       // of steps 0, 0, 2 give step 0 first 0 and last 1, step 1 stays at -1, and
                       // step 2 gets 2 and 2.
                       if (step["first"] == -1) {
                           step["first"] = i;
                       }
                       step["last"] = i;
                   }
                   SendJson(response, {{"entries", model.EntryCount()}, {"steps", std::move(steps)}});
               }));
    server.Get("/api/frame", Serialized(session, [](EditorState& state, const httplib::Request& request,
                                                    httplib::Response& response) {
                   const int32_t width = QueryNumber(request, "width", 1, kLargestFrameSide);
                   const int32_t height = QueryNumber(request, "height", 1, kLargestFrameSide);
                   Show& show = state.BuiltShow();
                   PlaybackModel model(show);
                   model.BuildPlaylist(false, false);
                   // Must come before entry is read, as an empty playlist would make its range 0
                   // to -1.
                   if (model.EntryCount() == 0) {
                       throw ApiError{404, "no step has its pictures; there is nothing to play", ""};
                   }
                   // The model serves only to count the entries here; state.FramePng draws the
                   // frame.
                   const int32_t entry = QueryNumber(request, "entry", 0, model.EntryCount() - 1, 404);
                   response.set_content(state.FramePng(entry, width, height), "image/png");
               }));
}
