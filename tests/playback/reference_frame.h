#pragma once

#include "show/raster.h"

#include <memory>

// One frame of a morph drawn by the bitmap presenter: picture A and a
// cropped picture B, both larger than the 128 x 96 bitmap, half-way through
// the step, so that both mesh passes and the cross-fade are in it. The
// Linux presenter's picture of it is kept in tests/playback/data.
std::unique_ptr<Raster> RenderReferenceFrame();

// The kept picture's file name in tests/playback/data.
inline constexpr const char* kReferenceFrameFile = "bitmap_presenter_morph.bmp";
