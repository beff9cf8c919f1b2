#pragma once

#include "morph/step_preparation.h"
#include "show/morph_step.h"
#include "show/raster.h"
#include "show/show.h"

#include <gtest/gtest.h>

// Steps of every kind over three small pictures of different sizes, with
// crops, adjustments, key points and a caption; step 2 is a morph without
// picture B, so it does not play. Built twice, it gives twin shows.
void AddMixedSteps(Show& show);

// Same size and the same bytes in every picture row.
testing::AssertionResult SamePicture(const Raster& expected, const Raster& actual);
// The same frame rasters.
testing::AssertionResult SamePreparation(const StepRasters& expected, const StepRasters& actual);
// The same mesh, and the key points as its build left them.
testing::AssertionResult SameMesh(const MorphStep& expected, const MorphStep& actual);
