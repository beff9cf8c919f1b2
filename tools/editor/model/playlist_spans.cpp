#include "tools/editor/model/playlist_spans.h"

#include "playback/model/playlist.h"
#include "tools/editor/model/not_in_show.h"

// Counted step by step, as the playlist is built, without building it: a
// frame's request asks for the count, and a playlist may have 2^24 entries.

PlaylistSpans SpansOfPlaylist(const Show& show)
{
    PlaylistSpans spans;
    spans.steps.resize(static_cast<size_t>(show.stepCount));
    const int64_t total = CountPlaylistEntries(show);
    if (total > kMaxPlaylistEntries) {
        return spans;  // nothing plays
    }
    spans.entries = static_cast<int32_t>(total);
    int32_t first = 0;
    for (int32_t i = 0; i < show.stepCount; ++i) {
        const auto count = static_cast<int32_t>(CountStepPlaylistEntries(show, i));
        if (count > 0) {
            spans.steps[static_cast<size_t>(i)] = {first, first + count - 1};
            first += count;
        }
    }
    return spans;
}

int32_t PlayedEntryCount(const Show& show)
{
    const int64_t total = CountPlaylistEntries(show);
    if (total == 0 || total > kMaxPlaylistEntries) {
        throw NotInShow("no step has its pictures; there is nothing to play");
    }
    return static_cast<int32_t>(total);
}
