#include "playback/presented_entry.h"

#include "morph/frame_counts.h"

#include <algorithm>

PresentedEntry ClampEntry(const Show& show, int32_t step, int32_t frame)
{
    PresentedEntry entry;
    // A show without steps has nothing to clamp into and nothing to draw.
    if (show.stepCount <= 0) {
        return entry;
    }
    entry.step = std::clamp(step, 0, show.stepCount - 1);
    const MorphStep& s = *show.steps[entry.step];
    entry.frames = FramesPerStep(show, s);
    entry.frame = std::clamp(frame, 0, entry.frames - 1);
    entry.drawable = show.StepPlays(entry.step);
    return entry;
}
