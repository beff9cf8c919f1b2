#pragma once

#include "framework/dc.h"

#include <cstdint>
#include <memory>

// A 24-bit bitmap selected into its own memory device context: the program
// writes its pixels directly and draws into it through the context (text,
// copies), and copies it onto windows. Rows are bottom-up, three bytes per
// pixel in the order blue, green, red, as in a Raster.
class OffscreenSurface {
public:
    // A width or height of 0 or below becomes 2. When the bitmap cannot be
    // made, `bitmap` and `bits` stay empty and the surface must not be drawn into.
    OffscreenSurface(int32_t w, int32_t h);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // Address of pixel x in row y, counted from the top row.
    uint8_t* PixelAddress(int32_t x, int32_t y) const;

    // Fills the picture with a 0x00BBGGRR colour; white also sets the row padding.
    void Fill(uint32_t colour);

    std::unique_ptr<CDC> dc;
    HDC hdc = nullptr;
    HBITMAP bitmap = nullptr;
    HBITMAP previousBitmap = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    uint8_t* bits = nullptr;
};
