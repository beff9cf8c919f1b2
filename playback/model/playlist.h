#pragma once

#include "show/show.h"

#include <cstdint>
#include <vector>

// One playlist entry: a step index and a frame number within that step. The
// frame may equal the step's frame count (an after-pause without a round
// trip); the presenters draw it as the last frame.
struct PlaylistEntry {
    int32_t step = 0;
    int32_t frame = 0;

    bool operator==(const PlaylistEntry&) const = default;
};

// The most entries a playlist may have (about 150 hours at one entry per
// 32 ms). Pause codes have no upper bound in a payload; a show whose playlist
// would be longer gets none.
inline constexpr int64_t kMaxPlaylistEntries = int64_t{1} << 24;

// Number of entries of one pass through the show: per step with its images,
// before-pause, first half, middle pause, second half, the round trip back
// when set, after-pause. Steps without their images contribute nothing.
int64_t CountPlaylistEntries(const Show& show);
// The entries that step contributes to it; 0 when the step does not play.
int64_t CountStepPlaylistEntries(const Show& show, int32_t step);

// The entries of one pass through the show, in playing order. Empty when the
// show has no steps, no step has its images, or the count exceeds
// kMaxPlaylistEntries.
std::vector<PlaylistEntry> BuildPlaylistEntries(const Show& show);
