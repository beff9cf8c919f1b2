#pragma once

#include "show/raster.h"

#include <cstdint>
#include <memory>

// A raster of one colour, given as blue, green, red.
std::unique_ptr<Raster> UniformRaster(int32_t width, int32_t height, uint8_t blue, uint8_t green, uint8_t red);
