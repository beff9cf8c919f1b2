#pragma once

#include "show/raster.h"
#include "show/show.h"

#include <cstdint>
#include <memory>

// The application-wide rasters that step preparation fills: the step's
// prepared pictures fitted into the texture edge, in red-green-blue order,
// ready for upload. The prepared pictures themselves, of the photos' size,
// live only while they are fitted.
struct StepRasters {
    Raster frameRasterA{10, 10};
    Raster frameRasterB{10, 10};
};

// Which frame rasters a preparation refilled.
struct FramesChanged {
    bool changedA = false;
    bool changedB = false;
};

// Makes `preparedSource` the step's picture A with its adjustments and,
// when `crop` is set, cropped to cropA. False (and no prepared picture) when
// the step has no picture A.
bool PrepareSource(const Show& show, int32_t step, bool crop, std::unique_ptr<Raster>& preparedSource);

// Makes `preparedTarget` picture B of a morph step (kind 0) with its
// adjustments, cropped to cropB. False (and no prepared picture) when the
// step is no morph or has no picture B.
bool PrepareTarget(const Show& show, int32_t step, std::unique_ptr<Raster>& preparedTarget);

// Prepares the pictures of a step for display: picture A into frameRasterA,
// for a morph picture B into frameRasterB, each side at most `textureEdge`
// (at least 1). A picture whose adjustments change nothing is read in place;
// otherwise its prepared picture (PrepareSource, PrepareTarget) exists only
// until it is fitted, so no more than one exists at a time. Reads only the
// show's pictures and the step's kind, picture slots, crops and
// adjustments. A step index outside the show changes nothing.
FramesChanged PrepareStepPictures(const Show& show, int32_t step, int32_t textureEdge, StepRasters& rasters);

// PrepareStepPictures, then builds the step's mesh if it has none.
FramesChanged PrepareStepFrames(Show& show, int32_t step, int32_t textureEdge, StepRasters& rasters);
