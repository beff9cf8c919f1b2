/*
 * Works out which photo, crop and mirroring the two sides of each step show, in the order of the
 * steps. SidesOfSteps picks the inputs by the step's kind and Side turns them into a view.
 */
#include "tools/editor/model/step_sides.h"

namespace {

SideView Side(const Show& show, int32_t slot, const CropRect& crop, const ImageAdjustments& adjust)
{
    SideView side;
    side.slot = slot;
    const Raster* photo = slot > 0 && slot < show.imageCount ? show.images[slot].get() : nullptr;
    if (photo != nullptr) {
        // Without a photo the crop stays unset, though the slot number is kept.
        side.crop = CroppedPartOf(photo->width, photo->height, crop);
    }
    side.mirror = adjust.mirror != 0;
    return side;
}

}  // namespace

std::vector<StepSides> SidesOfSteps(const Show& show)
{
    std::vector<StepSides> sides;
    for (int32_t index = 0; index < show.stepCount; ++index) {
        const MorphStep& step = *show.steps[index];
        StepSides both;
        both.a = Side(show, step.imageA, step.cropA, step.adjustA);
        if (step.kind == step_kind::kMorph) {
            both.b = Side(show, step.imageB, step.cropB, step.adjustB);
        } else if (step.kind == step_kind::kWarp) {
            both.b = both.a;
        } else {
            // Only the crop differs from side a.
            both.b = Side(show, step.imageA, step.cropB, step.adjustA);
        }
        sides.push_back(both);
    }
    return sides;
}
