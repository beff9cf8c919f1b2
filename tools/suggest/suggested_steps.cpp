/*
 * Prepares the two pictures of a step, has points suggested for them, and can write the result
 * back into the step. A picture that is lacking comes back as a reason in text, while a warp
 * without a usable imageB throws. Both happen before the step is changed, so it then keeps the
 * points it had.
 */
#include "tools/suggest/suggested_steps.h"

#include "morph/crop_to_rect.h"
#include "morph/step_preparation.h"
#include "tools/common/tool_error.h"
#include "tools/suggest/point_suggestion.h"
#include "tools/suggest/suggestion_json.h"

namespace {

// The picture a warp takes the shape of: its imageB cropped to cropB.
std::unique_ptr<Raster> WarpTarget(const Show& show, int32_t index)
{
    const MorphStep& step = *show.steps[index];
    if (step.imageB <= 0 || step.imageB >= show.imageCount || show.images[step.imageB] == nullptr) {
        throw ToolError("step " + std::to_string(index) +
                        ": a warp suggests its points toward imageB, the picture whose shape picture A takes: "
                        "give imageB");
    }
    // Cropped as a copy, since the crop works in place and the show's own picture must stay whole.
    auto target = std::make_unique<Raster>(*show.images[step.imageB]);
    CropToRect(*target, step.cropB);
    return target;
}

}  // namespace

std::optional<PointSuggestion> SuggestStepPoints(const Show& show, int32_t index, std::string& missing,
                                                 const FaceChoice& choice)
{
    std::unique_ptr<Raster> pictureA;
    std::unique_ptr<Raster> pictureB;
    // Picture A is checked first, so a warp lacking both pictures reports A as missing and does
    // not throw.
    if (!PrepareSource(show, index, true, pictureA)) {
        missing = "the step has no picture A";
        return std::nullopt;
    }
    if (show.steps[index]->kind == step_kind::kWarp) {
        pictureB = WarpTarget(show, index);
    } else if (!PrepareTarget(show, index, pictureB)) {
        missing = "the step has no picture B";
        return std::nullopt;
    }
    return SuggestPoints(*pictureA, *pictureB, choice);
}

std::string SuggestDescribedStep(ShowDescription& description, int32_t index)
{
    Show& show = description.show;
    MorphStep& step = *show.steps[index];
    std::string missing;
    const std::optional<PointSuggestion> suggestion = SuggestStepPoints(show, index, missing);
    if (!suggestion) {
        return "step " + std::to_string(index) + ": no points suggested: " + missing;
    }
    // With the method "none" there are no pairs, so the count becomes 0 and the loop leaves the
    // old entries in place beyond it.
    step.pointCount = static_cast<int32_t>(suggestion->pairs.size());
    for (int32_t i = 0; i < step.pointCount; ++i) {
        step.pointsA[i] = suggestion->pairs[i].a;
        step.pointsB[i] = suggestion->pairs[i].b;
    }
    return "step " + std::to_string(index) + ": points suggested by " + suggestion->method + " (" +
           std::to_string(step.pointCount) + " pairs): " + PairsJson(suggestion->pairs).dump();
}
