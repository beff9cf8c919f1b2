/*
 * Converts the duration index and the pause codes of a step into whole frame counts. Results scale
 * the show's base rate, which is looked up with a clamped index, and fractions of a frame are
 * dropped.
 */
#include "morph/frame_counts.h"

#include <algorithm>
#include <limits>

namespace {

// Frames per second of the show.
int32_t BaseRate(const Show& show)
{
    const int32_t last = static_cast<int32_t>(Show::frameRateTable.size()) - 1;
    return Show::frameRateTable[std::clamp(show.frameRateIndex, 0, last)];
}

// Pause code 0: none; 1: half a second; n >= 2: n - 1 seconds. Huge codes
// saturate instead of overflowing.
int32_t PauseFrames(const Show& show, int32_t code)
{
    const int32_t base = BaseRate(show);
    if (code <= 0) {
        return 0;
    }
    if (code == 1) {
        return base / 2;
    }
    // The product is formed in 64 bits before it is limited; at 25 frames per second, code 4 gives
    // 3 * 25 = 75.
    const int64_t frames = (static_cast<int64_t>(code) - 1) * base;
    return static_cast<int32_t>(std::min<int64_t>(frames, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t FramesPerStep(const Show& show, const MorphStep& step)
{
    const int32_t base = BaseRate(show);
    const int32_t last = static_cast<int32_t>(Show::durationTable.size()) - 1;
    const int32_t seconds = Show::durationTable[std::clamp(step.durationIndex, 0, last)];
    // Negative table entries are codes: -2 is a quarter second and -1 half a second, so a base of
    // 25 gives 6 and 12 frames.
    if (seconds == -2) {
        return base / 4;
    }
    if (seconds == -1) {
        return base / 2;
    }
    return seconds * base;
}

int32_t PauseBeforeFrames(const Show& show, const MorphStep& step)
{
    return PauseFrames(show, step.pauseBefore);
}

int32_t PauseMiddleFrames(const Show& show, const MorphStep& step)
{
    return PauseFrames(show, step.pauseMiddle);
}

int32_t PauseAfterFrames(const Show& show, const MorphStep& step)
{
    return PauseFrames(show, step.pauseAfter);
}
