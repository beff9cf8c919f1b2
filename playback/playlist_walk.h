#pragma once

#include <cstdint>

// One tick of playback along a playlist of `entryCount` entries (at least
// one): the next entry in the direction of play. At the last entry ping-pong
// turns back (staying on it for this tick), else loop starts again at 0; at
// entry 0 going back, play turns forward and goes on only with loop. False
// when playback stops at an end; `current` then stays there.
bool AdvancePlaylist(int32_t entryCount, bool loop, bool pingPong, int32_t& current, bool& forward);
