#pragma once

#include "playback/model/playlist_position.h"

#include <cstdint>

// How far a caption has come at the current playlist entry: entries
// travelled and the fade index that its opacity falls with.
struct CaptionProgress {
    int32_t entries = 0;
    int32_t fade = 0;
};

// Step captions count the step's entries before the current one (captionB
// counts those still to come); the show caption counts the whole playlist.
CaptionProgress CaptionProgressAt(int slot, bool secondCaptionOn, const PlaylistPosition& position, int32_t step);
