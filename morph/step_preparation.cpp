#include "morph/step_preparation.h"

#include "morph/apply_adjustments.h"
#include "morph/crop_to_rect.h"
#include "morph/mesh_builder.h"
#include "show/raster_resample.h"

#include <algorithm>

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

// Puts the prepared picture into the frame raster, each side that exceeds the
// texture edge shrunk to the edge, and turns the bytes to red-green-blue.
// Resampling reads the prepared picture directly, which gives the same bytes
// as copying it into the frame raster and resizing that.
void FitIntoFrame(const Raster& prepared, Raster& frame, int32_t textureEdge)
{
    const int32_t width = std::min(prepared.width, textureEdge);
    const int32_t height = std::min(prepared.height, textureEdge);
    if (frame.width != width || frame.height != height) {
        frame.Allocate(width, height);
    }
    const ResampleSource source{prepared.pixels.get(), prepared.width, prepared.height, prepared.stride};
    if (width == prepared.width && height == prepared.height) {
        frame.CopyPixels(prepared);
    } else if (width < prepared.width && height < prepared.height) {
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
    // A prepared picture has the photo's size and nothing reads it once it
    // is fitted, so only the frame rasters are kept.
    std::unique_ptr<Raster> prepared;
    if (show.SourceImage(step) != nullptr && PrepareSource(show, step, s.kind != step_kind::kPanZoom, prepared)) {
        FitIntoFrame(*prepared, rasters.frameRasterA, textureEdge);
        changed.changedA = true;
    }
    if (s.kind == step_kind::kMorph && show.TargetImage(step) != nullptr && PrepareTarget(show, step, prepared)) {
        FitIntoFrame(*prepared, rasters.frameRasterB, textureEdge);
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
