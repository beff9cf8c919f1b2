#include "morph/step_preparation.h"

#include "morph/apply_adjustments.h"
#include "morph/crop_to_rect.h"
#include "morph/mesh_builder.h"

#include <algorithm>

namespace {

// A working copy of the picture with the adjustments applied; the copy is
// written by the adjustments themselves, so it starts uncleared.
std::unique_ptr<Raster> AdjustedCopy(const Raster& picture, const ImageAdjustments& adjustments)
{
    auto copy = std::make_unique<Raster>(picture.width, picture.height);
    ApplyAdjustments(*copy, picture, adjustments);
    return copy;
}

// Copies the prepared picture into the frame raster, shrinks each side that
// exceeds the texture edge to the edge and turns the bytes to red-green-blue.
void FitIntoFrame(const Raster& prepared, Raster& frame, int32_t textureEdge)
{
    if (frame.width != prepared.width || frame.height != prepared.height) {
        frame.Allocate(prepared.width, prepared.height);
    }
    frame.CopyPixels(prepared);
    if (frame.width > textureEdge || frame.height > textureEdge) {
        frame.Resize(std::min(frame.width, textureEdge), std::min(frame.height, textureEdge));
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
    if (step < 0 || show.stepCount == 0 || show.steps[step]->kind != 0) {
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

FramesChanged PrepareStepFrames(Show& show, int32_t step, int32_t textureEdge, StepRasters& rasters)
{
    FramesChanged changed;
    if (step < 0 || step >= show.stepCount || show.steps[step] == nullptr) {
        return changed;
    }
    MorphStep& s = *show.steps[step];
    // Pan and zoom keeps the whole picture; its windows are applied while drawing.
    if (show.SourceImage(step) != nullptr && PrepareSource(show, step, s.kind != 2, rasters.preparedSource)) {
        FitIntoFrame(*rasters.preparedSource, rasters.frameRasterA, textureEdge);
        changed.changedA = true;
    }
    if (s.kind == 0 && show.TargetImage(step) != nullptr && PrepareTarget(show, step, rasters.preparedTarget)) {
        FitIntoFrame(*rasters.preparedTarget, rasters.frameRasterB, textureEdge);
        changed.changedB = true;
    }
    if (!s.meshBuilt) {
        BuildMesh(s);
    }
    return changed;
}
