#pragma once

#include "show/raster.h"
#include "tests/playback/presenter_rig.h"

#include <cstdint>
#include <memory>

// Entries whose outermost frame pixels show a ring picture's edges: the
// bitmap presenter draws a step after one that left another picture in the
// texture.
struct RingEdgeCase {
    const char* what;
    int32_t kind, width, height, frameWidth, frameHeight, frame;
    bool showsB;
};

inline constexpr RingColours kRingA{{250, 20, 20}, {20, 250, 20}, {20, 20, 250}, {250, 250, 20}};
inline constexpr RingColours kRingB{{20, 250, 250}, {250, 20, 250}, {250, 250, 250}, {90, 90, 90}};

// Pictures smaller than the texture, stretched over a larger frame, and one
// as wide as the texture.
inline constexpr RingEdgeCase kSmallerThanTexture[] = {
    {"morph, first frame", 0, 40, 30, 64, 48, 0, false},
    {"morph, last frame", 0, 40, 30, 64, 48, 3, true},
    {"pan and zoom over the whole picture", 2, 40, 30, 64, 48, 0, false}};
inline constexpr RingEdgeCase kAsWideAsTexture{
    "morph of a picture as wide as the texture", 0, 1024, 24, 2048, 40, 0, false};

// The frame the bitmap presenter draws for the case; picture A is a ring of
// kRingA, picture B one of kRingB.
std::unique_ptr<Raster> DrawRingEdgeFrame(const RingEdgeCase& c);
