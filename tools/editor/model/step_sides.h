#pragma once

#include "morph/crop_to_rect.h"
#include "show/show.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the key-point view shows on a side of a step: a photo of the image
// table, the part of it the step crops, and whether the step mirrors it.
struct SideView {
    int32_t slot = 0;                 // 0: none
    std::optional<CroppedPart> crop;  // pixels of the photo; none without a photo
    bool mirror = false;
};

// The sides of a step: a morph goes from picture A to picture B; a warp
// moves the points of its picture A from the a to the b positions, so both
// sides show A; a pan and zoom shows its picture A in its start and end
// windows (cropA, cropB).
struct StepSides {
    SideView a;
    SideView b;
};

// The sides of every step of the show, as its pictures are prepared.
std::vector<StepSides> SidesOfSteps(const Show& show);
