#pragma once

#include "show/step_records.h"

#include <cstdint>

// The crop rectangle that keeps the middle part of a photo with the canvas's
// aspect: the whole height of a photo wider than the canvas, the whole width
// of a taller one, the whole photo when the aspects match. Its fractions give
// back exactly the intended pixels when the programs crop with them.
CropRect CoverCrop(int32_t photoWidth, int32_t photoHeight, int32_t canvasWidth, int32_t canvasHeight);

// The smallest fraction f for which the programs' crop, size x f in float
// truncated toward zero, gives `pixels` (0..size).
float FractionOfPixels(int32_t pixels, int32_t size);
