#pragma once

#include "framework/native/native_types.h"

namespace native {

// The standard arrow, or an image with its hot spot.
struct CursorImage {
    bool standard = false;
    ArgbImage image;
    Point hotSpot;
};

// The window system's cursor of that shape; 0 without a display.
Cursor CreateCursor(const CursorImage& shape);

}  // namespace native
