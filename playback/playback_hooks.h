#pragma once

#include "framework/win_types.h"

#include <cstdint>

// The player's control panel as the host drives it: the position slider and
// the look of the play button.
class PlaybackPanelHooks {
public:
    virtual ~PlaybackPanelHooks() = default;
    virtual void SetSliderMaximum(int32_t maximum) = 0;
    virtual int32_t SliderPosition() const = 0;
    // Moves the slider and redraws it at once.
    virtual void MoveSlider(int32_t position) = 0;
    // Shows the playing or the stopped look of the play button, redrawn at once.
    virtual void ShowPlayButton(bool playing) = 0;
};

// The screen saver's reaction to the mouse over the playback: a movement
// test, and the end of the saver on a button press.
class PlaybackMouseHooks {
public:
    virtual ~PlaybackMouseHooks() = default;
    // The pointer position in the host's client area.
    virtual void OnPlaybackMouseMove(CPoint point) = 0;
    virtual void OnPlaybackButtonDown() = 0;
};
