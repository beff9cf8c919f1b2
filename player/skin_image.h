#pragma once

#include "base/win_types.h"

#include <cstdint>
#include <memory>

// A small picture read from a bitmap resource of the program: rows top row
// first, three bytes per pixel (blue, green, red), no padding between rows.
// Empty (0 x 0, no pixels) when the resource cannot be read or a side is
// outside 1 .. 10000; an empty image draws nothing.
class SkinImage {
public:
    // Reads the resource, replacing what the image held; false when it ends
    // up empty.
    bool Load(UINT resource);

    // The caller keeps x and y inside the image.
    uint8_t* PixelAt(int32_t x, int32_t y) const { return pixels.get() + (ptrdiff_t(y) * width + x) * 3; }

    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    std::unique_ptr<uint8_t[]> pixels;
};
