#pragma once

#include "morph/step_preparation.h"
#include "playback/model/playlist_position.h"
#include "playback/opengl_bitmap.h"
#include "playback/playback_bundle.h"
#include "show/raster.h"
#include "show/show.h"
#include "tests/support/uniform_raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

// A picture of square blocks, each of its own colour, so that sample points
// away from block edges have one clear expected colour.
std::unique_ptr<Raster> BlockRaster(int32_t width, int32_t height, int32_t block, int seed);

// Puts a picture into the next image slot and answers the slot.
int32_t AddImage(Show& show, std::unique_ptr<Raster> picture);
// Appends a step of the kind with its picture slots; 4 frames at 8 per second.
MorphStep& AddStep(Show& show, int32_t kind, int32_t imageA, int32_t imageB);
// A pair of key points, (ax, ay) in picture A and (bx, by) in picture B.
void AddKeyPoint(MorphStep& step, float ax, float ay, float bx, float by);

// Blue, green, red of the pixel in column x of row y counted from the top.
std::array<int, 3> PixelOf(const Raster& picture, int32_t x, int32_t y);

// A frame (a presenter's output) shows the `window` of `picture` stretched
// over the whole frame: checked at every frame pixel whose point in the
// picture lies well inside one block, within `tolerance` per channel.
testing::AssertionResult ShowsWindow(const Raster& frame, const Raster& picture, int32_t block, const CropRect& window,
                                     int tolerance = 3);

// One colour (blue, green, red) for each side of a ring picture.
struct RingColours {
    std::array<int, 3> top, bottom, left, right;
};

// A grey picture whose outermost `ring` rows and columns carry one colour
// per side: the top and bottom rows across the whole width, the left and
// right columns between them.
std::unique_ptr<Raster> RingRaster(int32_t width, int32_t height, int32_t ring, const RingColours& colours);

// A frame that shows a ring picture over its whole area has the ring's
// colours in its outermost rows and columns, within `tolerance`: every
// pixel of the top and bottom rows, and the left and right columns except
// `corner` pixels at either end, where the top and bottom colours begin.
testing::AssertionResult EdgesShowRing(const Raster& frame, const RingColours& colours, int32_t corner,
                                       int tolerance = 3);

// The bitmap presenter's pixels as a raster (same layout: blue-green-red,
// bottom-up).
std::unique_ptr<Raster> FrameOf(const COpenGLBitmap& bitmap);

// Same size and every channel within `tolerance`.
testing::AssertionResult SameFrame(const Raster& expected, const Raster& actual, int tolerance);

// A fixed playlist position for the captions.
class FakePosition : public PlaylistPosition {
public:
    int32_t CountStepEntries(int32_t) const override { return entries; }
    int32_t CountStepEntriesBefore(int32_t) const override { return current; }
    int32_t EntryCount() const override { return entries; }
    int32_t CurrentEntry() const override { return current; }

    int32_t entries = 0;
    int32_t current = 0;
};

// A show of a 640 x 480 canvas at frame rate 0 with the objects the
// presenters use, under the names the tests use.
struct PlaybackObjects {
    PlaybackObjects();

    Show show;
    PlaybackBundle bundle{show};
    OverlaySurface& layer = bundle.layer;
    OverlayLayer& overlays = bundle.overlays;
    bool& useHardwareAcceleration = bundle.useHardwareAcceleration;
    PlaybackContext& context = bundle.context;
    PlaybackModel& model = bundle.model;
};
