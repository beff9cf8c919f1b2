#include "playback/caption_progress.h"

#include "playback/overlay_rules.h"

namespace {

// Distance from the middle of a range of entries: the fade in before the
// middle, the fade out after it.
int32_t DistanceFromMiddle(int32_t index, int32_t count)
{
    const int32_t half = count / 2;
    return index < half ? half - index : half - (count - index);
}

}  // namespace

CaptionProgress CaptionProgressAt(int slot, bool secondCaptionOn, const PlaylistPosition& position, int32_t step)
{
    if (slot == kShowCaptionSlot) {
        const int32_t current = position.CurrentEntry();
        return {current, DistanceFromMiddle(current, position.EntryCount())};
    }
    const int32_t before = position.CountStepEntriesBefore(step);
    const int32_t count = position.CountStepEntries(step);
    if (slot == kCaptionBSlot) {
        // Arrives: travels and fades in over the entries still to come.
        const int32_t remaining = count - before - 1;
        return {remaining, remaining};
    }
    return {before, secondCaptionOn ? before : DistanceFromMiddle(before, count)};
}
