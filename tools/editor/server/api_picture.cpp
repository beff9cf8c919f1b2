// GET /api/picture and /api/sides: the photos of the built show's image
// table, by slot, and the part of them each side of a step shows.
#include "tools/editor/model/png_bytes.h"
#include "tools/editor/model/step_sides.h"
#include "tools/editor/server/answer_json.h"
#include "tools/editor/server/api_routes.h"

void GetPicture(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    state.BuiltShow();  // a description that does not build is refused first
    const Raster& picture = state.SlotPicture(QueryNumber(request, "slot", 1, Show::kMaxSlots - 1));
    response.set_content(PngBytes(picture.pixels.get(), picture.width, picture.height, picture.stride), "image/png");
}

void GetSides(EditorState& state, const httplib::Request&, httplib::Response& response)
{
    SendJson(response, SidesJson(SidesOfSteps(state.BuiltShow())));
}
