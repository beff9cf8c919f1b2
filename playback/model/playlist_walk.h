#pragma once

#include "playback/model/playlist.h"

#include <cstdint>
#include <vector>

// One tick of playback along a playlist of `entryCount` entries (at least
// one): the next entry in the direction of play. At the last entry ping-pong
// turns back (staying on it for this tick), else loop starts again at 0; at
// entry 0 going back, play turns forward and goes on only with loop. False
// when playback stops at an end; `current` then stays there.
bool AdvancePlaylist(int32_t entryCount, bool loop, bool pingPong, int32_t& current, bool& forward);

// Where the runs of a playlist begin: the index of each entry whose step
// differs from the entry before it, starting with 0.
std::vector<int32_t> PlaylistRunStarts(const std::vector<PlaylistEntry>& playlist);

// The step that playback from entry `current` in that direction reaches
// next: the step of the first entry of another step along the ticks to come.
// -1 when playback stops before one, or when every entry is of the current
// step. `runStarts` are the playlist's (PlaylistRunStarts).
int32_t NextStepInPlay(const std::vector<PlaylistEntry>& playlist, const std::vector<int32_t>& runStarts,
                       int32_t current, bool forward, bool loop, bool pingPong);
