#pragma once

#include "show/raster.h"

#include <cstdint>

// Marks drawn onto a picture (a blue-green-red raster) to annotate it; pixel
// positions count from the top-left corner, and whatever falls outside the
// picture is left out.
struct MarkColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

void FillBox(Raster& picture, int32_t left, int32_t top, int32_t width, int32_t height, MarkColour colour);
// A one-pixel line from one end to the other, both included.
void DrawLine(Raster& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, MarkColour colour);

// Numbers of 0 and more in a built-in 3 x 5 digit font, each font pixel drawn as a
// `scale` x `scale` box with a one-pixel black outline around the digits.
int32_t NumberWidth(int32_t number, int32_t scale);
int32_t NumberHeight(int32_t scale);
void DrawNumber(Raster& picture, int32_t left, int32_t top, int32_t number, int32_t scale, MarkColour colour);
