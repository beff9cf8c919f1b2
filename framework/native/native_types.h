#pragma once

#include <cstdint>

// Plain types of the interface between the framework and its window-system
// backend (framework/x11 or framework/win32). They stand apart from the
// framework's own window types so that a backend sees only these beside its
// system's headers.
namespace native {

// A window of the window system as a pointer-sized number; 0 is no window.
using Window = uintptr_t;

// A cursor of the window system made by CreateCursor; 0 is none.
using Cursor = uintptr_t;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// An image with rows top-down, 0xAARRGGBB per pixel; no pixels is no image.
struct ArgbImage {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
};

// Pixels of a bitmap in memory: rows bottom-up, `stride` bytes each; 24 or 32
// bits per pixel, blue, green, red (, unused).
struct BitmapView {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int stride = 0;
    const uint8_t* bits = nullptr;
};

}  // namespace native
