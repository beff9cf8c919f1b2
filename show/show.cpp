#include "show/show.h"

Raster* Show::ImageInSlot(int32_t slot) const
{
    if (slot <= 0 || slot >= imageCount || slot >= kMaxSlots) {
        return nullptr;
    }
    return images[slot].get();
}

Raster* Show::SourceImage(int32_t step) const
{
    if (step < 0 || stepCount == 0) {
        return nullptr;
    }
    return ImageInSlot(steps[step]->imageA);
}

Raster* Show::TargetImage(int32_t step) const
{
    if (step < 0 || stepCount == 0) {
        return nullptr;
    }
    const MorphStep& s = *steps[step];
    return ImageInSlot(s.kind == 0 ? s.imageB : s.imageA);
}
