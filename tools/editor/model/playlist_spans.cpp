#include "tools/editor/model/playlist_spans.h"

#include "playback/model/playback_model.h"
#include "tools/editor/model/not_in_show.h"

PlaylistSpans SpansOfPlaylist(const Show& show)
{
    PlaybackModel model(show);
    model.BuildPlaylist(false, false);
    PlaylistSpans spans;
    spans.entries = model.EntryCount();
    spans.steps.resize(static_cast<size_t>(show.stepCount));
    const std::vector<PlaylistEntry>& entries = model.Playlist();
    for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) {
        StepSpan& step = spans.steps[static_cast<size_t>(entries[static_cast<size_t>(i)].step)];
        if (step.first == -1) {
            step.first = i;
        }
        step.last = i;
    }
    return spans;
}

int32_t PlayedEntryCount(const Show& show)
{
    PlaybackModel model(show);
    model.BuildPlaylist(false, false);
    if (model.EntryCount() == 0) {
        throw NotInShow("no step has its pictures; there is nothing to play");
    }
    return model.EntryCount();
}
