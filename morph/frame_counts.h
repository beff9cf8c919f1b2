#pragma once

#include "show/show.h"

#include <cstdint>

// How many frames a step's morph and its pauses last at the show's frame
// rate. Indices outside the tables and negative pause codes are clamped.
int32_t FramesPerStep(const Show& show, const MorphStep& step);
int32_t PauseBeforeFrames(const Show& show, const MorphStep& step);
int32_t PauseMiddleFrames(const Show& show, const MorphStep& step);
int32_t PauseAfterFrames(const Show& show, const MorphStep& step);
