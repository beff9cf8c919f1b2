// GET /api/photos and /api/thumbnail: the photos of the description's folder
// that the image table may take, and small pictures of them.
#include "tools/editor/model/photos_under_folder.h"
#include "tools/editor/model/png_bytes.h"
#include "tools/editor/server/api_routes.h"
#include "tools/photos/photo_shrink.h"

#include <filesystem>

namespace {

// The longer side of a thumbnail.
constexpr int32_t kThumbnailSide = 160;

}  // namespace

void GetPhotos(EditorState& state, const httplib::Request&, httplib::Response& response)
{
    SendJson(response, {{"photos", PhotosUnderFolder(std::filesystem::path(state.Path()).parent_path())}});
}

void GetThumbnail(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    if (!request.has_param("file")) {
        throw ApiError{400, "the query needs file=NAME, a photo of GET /api/photos", ""};
    }
    const auto thumbnail = ShrunkCopy(*state.FolderPhoto(request.get_param_value("file")), kThumbnailSide);
    response.set_content(PngBytes(thumbnail->pixels.get(), thumbnail->width, thumbnail->height, thumbnail->stride),
                         "image/png");
}
