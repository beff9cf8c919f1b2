#pragma once

#include "show/raster.h"

#include <cstdint>

// Turns the picture clockwise by `degrees` about its centre, keeping its size:
// 16.16 fixed-point steps, nearest neighbour, white where nothing is covered.
// 0 changes nothing.
void Rotate(Raster& raster, int32_t degrees);
