#pragma once

#include <cstdint>

// Geometry is in fractions of the picture: x to the right, y downward from
// the top-left corner; {0, 0, 1, 1} is the whole picture.

// KeyPoint::state values.
inline constexpr int32_t kPlacedPoint = 0;  // a key point as placed
// Dropped when the mesh is built: a deleted point, or one an earlier build
// added on the corners and borders.
inline constexpr int32_t kMarkedPoint = 2;

struct KeyPoint {
    int32_t state = kPlacedPoint;
    float x = 0;
    float y = 0;
};

struct CropRect {
    float left = 0;
    float top = 0;
    float width = 1;
    float height = 1;
};

// Corrections applied to a step's picture before use; 5 means unchanged for
// the five 0..10 values.
struct ImageAdjustments {
    int32_t mirror = 0;
    int32_t rotation = 0;
    int32_t sharpness = 5;
    int32_t intensity = 5;
    int32_t brightness = 5;
    int32_t warmth = 5;
    int32_t saturation = 5;
};

static_assert(sizeof(KeyPoint) == 12 && sizeof(CropRect) == 16 && sizeof(ImageAdjustments) == 28,
              "records keep their stored sizes");
