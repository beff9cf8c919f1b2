#pragma once

#include "playback/playlist_position.h"

// What a presenter needs of the one host: its playlist position (for the
// captions) and the presentation of a finished bitmap frame.
class PlaybackHost : public PlaylistPosition {
public:
    virtual void PresentFrame() = 0;
};
