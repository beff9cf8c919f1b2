#pragma once

#include "show/show.h"

#include <cstdint>

// The playlist entry a presenter draws, clamped into the show: the step into
// 0..stepCount - 1, the frame into 0..frames - 1.
struct PresentedEntry {
    int32_t step = 0;
    int32_t frame = 0;
    int32_t frames = 0;     // FramesPerStep of the step; 0 for a show without steps
    bool drawable = false;  // the step has picture A, and picture B for a morph
};

PresentedEntry ClampEntry(const Show& show, int32_t step, int32_t frame);
