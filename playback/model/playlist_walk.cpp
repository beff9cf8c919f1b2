#include "playback/model/playlist_walk.h"

#include <algorithm>

bool AdvancePlaylist(int32_t entryCount, bool loop, bool pingPong, int32_t& current, bool& forward)
{
    if (forward) {
        if (current + 1 < entryCount) {
            ++current;
        } else if (pingPong) {
            forward = false;
        } else if (loop) {
            current = 0;
        } else {
            return false;
        }
        return true;
    }
    if (current - 1 >= 0) {
        --current;
        return true;
    }
    current = 0;
    forward = true;
    return loop;
}

std::vector<int32_t> PlaylistRunStarts(const std::vector<PlaylistEntry>& playlist)
{
    std::vector<int32_t> starts;
    for (size_t i = 0; i < playlist.size(); ++i) {
        if (i == 0 || playlist[i].step != playlist[i - 1].step) {
            starts.push_back(static_cast<int32_t>(i));
        }
    }
    return starts;
}

int32_t NextStepInPlay(const std::vector<PlaylistEntry>& playlist, const std::vector<int32_t>& runStarts,
                       int32_t current, bool forward, bool loop, bool pingPong)
{
    const int32_t count = static_cast<int32_t>(playlist.size());
    const int32_t runCount = static_cast<int32_t>(runStarts.size());
    const int32_t step = playlist[current].step;
    // Out to the end, back to entry 0 and out again passes every run.
    for (int32_t leaps = 0; leaps < 2 * runCount + 2; ++leaps) {
        // Within a run play only moves on in its direction: leap to the run's
        // last entry that way, then take the tick that leaves it.
        const int32_t run =
            static_cast<int32_t>(std::upper_bound(runStarts.begin(), runStarts.end(), current) - runStarts.begin()) - 1;
        current = forward ? (run + 1 < runCount ? runStarts[run + 1] - 1 : count - 1) : runStarts[run];
        if (!AdvancePlaylist(count, loop, pingPong, current, forward)) {
            return -1;
        }
        if (playlist[current].step != step) {
            return playlist[current].step;
        }
    }
    return -1;
}
