// GET /api/picture: a photo of the built show's image table, by slot.
#include "tools/editor/model/png_bytes.h"
#include "tools/editor/server/api_routes.h"

void GetPicture(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    state.BuiltShow();  // a description that does not build is refused first
    const Raster& picture = state.SlotPicture(QueryNumber(request, "slot", 1, Show::kMaxSlots - 1));
    response.set_content(PngBytes(picture.pixels.get(), picture.width, picture.height, picture.stride), "image/png");
}
