/*
 * Turns a show into its flat list of entries, in which a pause is simply the same frame repeated.
 * WalkStep produces the sequence for one step, first to count it and then to fill it in, so the
 * size is checked before memory is taken. Steps are walked in index order, which gives each
 * playing step one unbroken run.
 */
#include "playback/model/playlist.h"

#include "morph/frame_counts.h"

namespace {

// Entries of one step; the same walk counts them and fills them in, so the
// two passes cannot disagree. `append` receives (frame, repeat count).
template <typename Append>
void WalkStep(const Show& show, const MorphStep& step, Append append)
{
    const int32_t h = FramesPerStep(show, step);
    // With 4 frames and pauses of 2, 3 and 1, one way gives 0 0, 0 1, 2 2 2, 2 3, 4: 10 entries. A
    // round trip gives 17, as the frames and the middle pause come twice.
    const int32_t half = h / 2;
    append(0, PauseBeforeFrames(show, step));
    const int32_t middle = PauseMiddleFrames(show, step);
    for (int32_t frame = 0; frame < half; ++frame) {
        append(frame, 1);
    }
    append(half, middle);
    for (int32_t frame = half; frame < h; ++frame) {
        append(frame, 1);
    }
    if (step.roundTrip != 0) {
        // The morph and its middle pause again, backwards to frame 0.
        for (int32_t frame = h - 1; frame >= half; --frame) {
            append(frame, 1);
        }
        append(half, middle);
        for (int32_t frame = half - 1; frame >= 0; --frame) {
            append(frame, 1);
        }
    }
    append(step.roundTrip != 0 ? 0 : h, PauseAfterFrames(show, step));
}

}  // namespace

int64_t CountStepPlaylistEntries(const Show& show, int32_t step)
{
    int64_t total = 0;
    if (show.StepPlays(step)) {
        // The sum is 64 bits wide, so long pauses cannot overflow it before the limit is checked.
        WalkStep(show, *show.steps[step], [&total](int32_t, int32_t repeat) { total += repeat; });
    }
    return total;
}

int64_t CountPlaylistEntries(const Show& show)
{
    int64_t total = 0;
    for (int32_t i = 0; i < show.stepCount; ++i) {
        total += CountStepPlaylistEntries(show, i);
    }
    return total;
}

std::vector<PlaylistEntry> BuildPlaylistEntries(const Show& show)
{
    std::vector<PlaylistEntry> entries;
    const int64_t total = CountPlaylistEntries(show);
    if (total == 0 || total > kMaxPlaylistEntries) {
        return entries;
    }
    entries.reserve(static_cast<size_t>(total));
    for (int32_t i = 0; i < show.stepCount; ++i) {
        if (show.StepPlays(i)) {
            WalkStep(show, *show.steps[i], [&entries, i](int32_t frame, int32_t repeat) {
                entries.insert(entries.end(), static_cast<size_t>(repeat), PlaylistEntry{i, frame});
            });
        }
    }
    return entries;
}
