/*
 * Moves the caller's position and direction by one tick; no state is kept here.
 */
#include "playback/playlist_walk.h"

bool AdvancePlaylist(int32_t entryCount, bool loop, bool pingPong, int32_t& current, bool& forward)
{
    if (forward) {
        if (current + 1 < entryCount) {
            ++current;
        } else if (pingPong) {
            // With 3 entries, 2 shows twice, then 1 follows.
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
