#pragma once

#include "base/win_types.h"

// The screen saver's reaction to the mouse over the playback: a movement
// test, and the end of the saver on a button press.
class PlaybackMouseHooks {
public:
    virtual ~PlaybackMouseHooks() = default;
    // The pointer position in the host's client area.
    virtual void OnPlaybackMouseMove(CPoint point) = 0;
    virtual void OnPlaybackButtonDown() = 0;
};
