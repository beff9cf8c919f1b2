#pragma once

#include "show/show.h"

#include <cstdint>
#include <vector>

// Where a step's entries lie in the playlist: its first and last entry,
// -1 for a step that does not play (no picture).
struct StepSpan {
    int32_t first = -1;
    int32_t last = -1;
};

// The playlist of one pass through a show, as showtool render plays it.
struct PlaylistSpans {
    int32_t entries = 0;
    std::vector<StepSpan> steps;  // one per step of the show
};

PlaylistSpans SpansOfPlaylist(const Show& show);

// The number of entries of that playlist. Throws NotInShow when no step
// plays.
int32_t PlayedEntryCount(const Show& show);
