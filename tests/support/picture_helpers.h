#pragma once

#include "show/raster.h"
#include "tests/support/uniform_raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

// Small pictures for the tests and their comparison.
std::unique_ptr<Raster> NoiseRaster(int32_t width, int32_t height, uint32_t seed);

// Blue, green, red of the pixel in column x of row y counted from the top.
std::array<int, 3> PixelAt(const Raster& raster, int32_t x, int32_t y);

// Same size and same picture bytes (padding ignored).
testing::AssertionResult SamePicture(const Raster& expected, const Raster& actual);
