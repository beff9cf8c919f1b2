#pragma once

#include "show/raster.h"

#include <memory>

// Turns a picture stored with EXIF Orientation `orientation` upright:
// 2 mirrored left to right, 3 turned half round, 4 mirrored top to bottom,
// 5 mirrored along the main diagonal, 6 turned a quarter clockwise, 7
// mirrored along the other diagonal, 8 turned a quarter anticlockwise.
// 1 and unknown values leave it as it is.
void TurnUpright(std::unique_ptr<Raster>& picture, int orientation);
