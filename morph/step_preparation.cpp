#include "morph/step_preparation.h"

#include "morph/apply_adjustments.h"
#include "morph/crop_to_rect.h"
#include "morph/mesh_builder.h"
#include "show/raster_resample.h"

#include <algorithm>
#include <cstring>

namespace {

// The prepared picture: a working copy of the picture with the adjustments
// applied. The adjustments write every pixel of the copy, so it starts
// uncleared.
std::unique_ptr<Raster> AdjustedCopy(const Raster& picture, const ImageAdjustments& adjustments)
{
    auto copy = std::make_unique<Raster>(picture.width, picture.height);
    ApplyAdjustments(*copy, picture, adjustments);
    return copy;
}

// The part of a picture that a crop keeps, or the whole picture without a
// crop, read in place: rows are stored bottom-up, so the part's bottom row
// comes first.
ResampleSource PartOf(const Raster& picture, const CropRect* crop)
{
    const CroppedPart part = crop != nullptr ? CroppedPartOf(picture.width, picture.height, *crop)
                                             : CroppedPart{0, 0, picture.width, picture.height};
    return {picture.StoredRow(picture.height - part.y0 - part.height) + part.x0 * 3, part.width, part.height,
            picture.stride};
}

// Puts a picture into the frame raster, each side that exceeds the texture
// edge shrunk to the edge, and turns the bytes to red-green-blue. Resampling
// reads the picture where it lies, which gives the same bytes as copying it
// into the frame raster and resizing that.
void FitIntoFrame(const ResampleSource& source, Raster& frame, int32_t textureEdge)
{
    const int32_t width = std::min(source.width, textureEdge);
    const int32_t height = std::min(source.height, textureEdge);
    if (frame.width != width || frame.height != height) {
        frame.Allocate(width, height);
    }
    if (width == source.width && height == source.height) {
        for (int32_t i = 0; i < height; ++i) {
            std::memcpy(frame.StoredRow(i), source.pixels + static_cast<ptrdiff_t>(i) * source.stride,
                        static_cast<size_t>(width) * 3);
        }
    } else if (width < source.width && height < source.height) {
        ShrinkByAreaAveraging(source, frame);
    } else {
        ResampleBilinear(source, frame);
    }
    frame.SwapRedBlue();
}

}  // namespace

bool PrepareSource(const Show& show, int32_t step, bool crop, std::unique_ptr<Raster>& preparedSource)
{
    preparedSource.reset();
    const Raster* picture = show.SourceImage(step);
    if (picture == nullptr) {
        return false;
    }
    const MorphStep& s = *show.steps[step];
    preparedSource = AdjustedCopy(*picture, s.adjustA);
    if (crop) {
        CropToRect(*preparedSource, s.cropA);
    }
    return true;
}

bool PrepareTarget(const Show& show, int32_t step, std::unique_ptr<Raster>& preparedTarget)
{
    preparedTarget.reset();
    if (!show.HasStep(step) || show.steps[step]->kind != step_kind::kMorph) {
        return false;
    }
    const Raster* picture = show.TargetImage(step);
    if (picture == nullptr) {
        return false;
    }
    const MorphStep& s = *show.steps[step];
    preparedTarget = AdjustedCopy(*picture, s.adjustB);
    CropToRect(*preparedTarget, s.cropB);
    return true;
}

FramesChanged PrepareStepPictures(const Show& show, int32_t step, int32_t textureEdge, StepRasters& rasters)
{
    FramesChanged changed;
    if (!show.HasStep(step)) {
        return changed;
    }
    const MorphStep& s = *show.steps[step];
    // Pan and zoom keeps the whole picture; its windows are applied while drawing.
    // A picture whose adjustments change nothing is fitted from the show's
    // own picture, its crop read in place. Otherwise the prepared picture,
    // of the photo's size, lives only until it is fitted.
    const CropRect* cropA = s.kind != step_kind::kPanZoom ? &s.cropA : nullptr;
    std::unique_ptr<Raster> prepared;
    if (const Raster* picture = show.SourceImage(step); picture != nullptr && ChangesNothing(s.adjustA)) {
        FitIntoFrame(PartOf(*picture, cropA), rasters.frameRasterA, textureEdge);
        changed.changedA = true;
    } else if (picture != nullptr && PrepareSource(show, step, cropA != nullptr, prepared)) {
        FitIntoFrame(PartOf(*prepared, nullptr), rasters.frameRasterA, textureEdge);
        changed.changedA = true;
        prepared.reset();
    }
    if (s.kind != step_kind::kMorph) {
        return changed;
    }
    if (const Raster* picture = show.TargetImage(step); picture != nullptr && ChangesNothing(s.adjustB)) {
        FitIntoFrame(PartOf(*picture, &s.cropB), rasters.frameRasterB, textureEdge);
        changed.changedB = true;
    } else if (picture != nullptr && PrepareTarget(show, step, prepared)) {
        FitIntoFrame(PartOf(*prepared, nullptr), rasters.frameRasterB, textureEdge);
        changed.changedB = true;
    }
    return changed;
}

FramesChanged PrepareStepFrames(Show& show, int32_t step, int32_t textureEdge, StepRasters& rasters)
{
    const FramesChanged changed = PrepareStepPictures(show, step, textureEdge, rasters);
    if (show.HasStep(step)) {
        BuildMesh(*show.steps[step]);
    }
    return changed;
}
