/*
 * Turns the slot numbers stored in steps into pictures, which the show goes on owning. A step or
 * slot out of range gives null.
 */
#include "show/show.h"

Raster* Show::ImageInSlot(int32_t slot) const
{
    // Slot 0 counts but holds nothing: with imageCount 3, slots 1 and 2 pass.
    if (slot <= 0 || slot >= imageCount || slot >= kMaxSlots) {
        return nullptr;
    }
    return images[slot].get();
}

bool Show::HasStep(int32_t i) const
{
    return i >= 0 && i < stepCount && steps[i] != nullptr;
}

bool Show::StepPlays(int32_t i) const
{
    // A non-null SourceImage proves that the step exists, so steps[i] can be dereferenced after
    // it.
    return SourceImage(i) != nullptr && (steps[i]->kind != step_kind::kMorph || TargetImage(i) != nullptr);
}

Raster* Show::SourceImage(int32_t step) const
{
    if (!HasStep(step)) {
        return nullptr;
    }
    return ImageInSlot(steps[step]->imageA);
}

Raster* Show::TargetImage(int32_t step) const
{
    if (!HasStep(step)) {
        return nullptr;
    }
    const MorphStep& s = *steps[step];
    return ImageInSlot(s.kind == step_kind::kMorph ? s.imageB : s.imageA);
}
