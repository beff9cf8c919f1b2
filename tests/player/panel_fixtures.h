#pragma once

#include "base/win_types.h"
#include "player/skin_image.h"
#include "show/surfaces/offscreen_surface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A pixel as blue, green, red.
using Bgr = std::array<uint8_t, 3>;

// Registers a 24-bit bitmap resource made in memory from rows of pixels
// (top row first); it stays registered for the rest of the test program.
void RegisterTestBitmap(UINT id, int32_t width, const std::vector<Bgr>& pixels);

// A skin image made in memory, rows top row first.
SkinImage MakeSkin(int32_t width, const std::vector<Bgr>& pixels);

// A surface whose every pixel follows from its position and seed: pixel
// (x, y) holds the pattern at (x + left, y + top), so a small surface can
// show a window of a larger one.
std::unique_ptr<OffscreenSurface> PatternSurface(int32_t width, int32_t height, int seed, int32_t left = 0,
                                                 int32_t top = 0);
// A surface of one colour.
std::unique_ptr<OffscreenSurface> UniformSurface(int32_t width, int32_t height, Bgr colour);

Bgr PixelOf(const OffscreenSurface& surface, int32_t x, int32_t y);
