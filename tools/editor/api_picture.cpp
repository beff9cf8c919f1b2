// GET /api/picture: a photo of the built show's image table, by slot.
#include "tools/editor/api_routes.h"
#include "tools/editor/png_bytes.h"

void AddPictureRoutes(httplib::Server& server, EditorSession& session)
{
    server.Get("/api/picture", Serialized(session, [](EditorState& state, const httplib::Request& request,
                                                      httplib::Response& response) {
                   const Show& show = state.BuiltShow();
                   // The upper limit is the table's fixed capacity, not its present count. A
                   // number beyond the capacity is a 400, while a slot within it that holds no
                   // photo is the 404 below.
                   const int32_t slot = QueryNumber(request, "slot", 1, Show::kMaxSlots - 1);
                   // The count is tested before the table is read: with an imageCount of 4, slots
                   // 1 to 3 are looked up and slot 4 yields null.
                   const Raster* picture = slot < show.imageCount ? show.images[slot].get() : nullptr;
                   if (picture == nullptr) {
                       throw ApiError{404,
                                      "image slot " + std::to_string(slot) + " holds no photo (the image table has " +
                                          std::to_string(show.imageCount - 1) + " slots, from 1)",
                                      ""};
                   }
                   response.set_content(
                       PngBytes(picture->pixels.get(), picture->width, picture->height, picture->stride), "image/png");
               }));
}
