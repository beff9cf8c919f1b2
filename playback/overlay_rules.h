#pragma once

#include "show/caption_style.h"
#include "show/show.h"

#include <cstdint>

// Which parts of the overlay layer apply to a step.

// The caption slots of the layer.
constexpr int kCaptionASlot = 0;
constexpr int kCaptionBSlot = 1;
constexpr int kShowCaptionSlot = 2;

// A caption exists when its text is not empty.
bool CaptionExists(const CaptionStyle& caption);
// The step's record, or empty when the index names no step.
const MorphStep* StepAt(const Show& show, int32_t step);
// The caption a slot carries for the step: captionA, captionB or the show
// caption; empty for a step slot when the index names no step.
const CaptionStyle* SlotCaption(const Show& show, int32_t step, int slot);
bool StepCaptionsApply(const Show& show, int32_t step);
bool ShowCaptionApplies(const Show& show, bool overlaysEnabled);
// The frame picture is on and both its picture and its mask are present.
bool FramePictureComplete(const Show& show);
bool CaptionsApply(const Show& show, int32_t step, bool overlaysEnabled);
bool OverlaysApply(const Show& show, int32_t step, bool overlaysEnabled);
