// GET /api/suggest: key-point pairs for a step's pictures, as showtool
// suggest finds them, from the faces that faceAX, faceAY (and faceBX,
// faceBY) choose: places in ten-thousandths of each picture.
#include "tools/editor/model/key_point_steps.h"
#include "tools/editor/server/api_routes.h"
#include "tools/editor/server/step_query.h"
#include "tools/suggest/suggestion_json.h"

namespace {

constexpr int32_t kWholePicture = 10000;

std::optional<FacePosition> FaceQuery(const httplib::Request& request, const std::string& side)
{
    const std::string x = "face" + side + "X";
    const std::string y = "face" + side + "Y";
    if (!request.has_param(x.c_str()) && !request.has_param(y.c_str())) {
        return std::nullopt;
    }
    return FacePosition{QueryNumber(request, x, 0, kWholePicture) / static_cast<double>(kWholePicture),
                        QueryNumber(request, y, 0, kWholePicture) / static_cast<double>(kWholePicture)};
}

}  // namespace

void GetSuggest(EditorState& state, const httplib::Request& request, httplib::Response& response)
{
    const Show& show = state.BuiltShow();
    const int32_t step = KeyPointStepQuery(request, show);
    const FaceChoice choice{FaceQuery(request, "A"), FaceQuery(request, "B")};
    SendJson(response, SuggestionJson(SuggestionForStep(show, step, choice)));
}
