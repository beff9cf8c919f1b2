#pragma once

#include <cstdint>

// The frame as the rasterizer draws it: 32-bit pixels (blue, green, red, an
// unused byte), rows bottom-up and `width` pixels apart. Row r spans window
// coordinates r to r + 1, its pixel centres at r + 0.5.
struct Canvas {
    uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
