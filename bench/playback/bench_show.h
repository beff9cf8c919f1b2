#pragma once

#include "playback/model/playlist_position.h"
#include "show/show.h"

#include <cstdint>
#include <memory>

// A show of one morph with 500 key-point pairs between two generated
// pictures of the given size; with overlays it also has a frame picture, a
// show caption and two travelling, fading step captions.
std::unique_ptr<Show> MakeBenchShow(int32_t pictureWidth, int32_t pictureHeight, bool overlays);

// A show of two morph steps of two seconds each, from the first generated
// picture to the second and back, with overlays and adjustments on both
// pictures; it loops, so playback changes step every 50 entries.
std::unique_ptr<Show> MakeTwoPictureShow(int32_t pictureWidth, int32_t pictureHeight);

// A playlist position for the bench show's captions: one step of 75
// entries, at entry `current`.
class BenchPosition : public PlaylistPosition {
public:
    int32_t CountStepEntries(int32_t) const override { return 75; }
    int32_t CountStepEntriesBefore(int32_t) const override { return current; }
    int32_t EntryCount() const override { return 75; }
    int32_t CurrentEntry() const override { return current; }

    int32_t current = 0;
};
