#pragma once

#include "base/dib_stride.h"

#include <cstdint>
#include <memory>

// A 24-bit picture in device-independent-bitmap layout: rows stored bottom-up,
// three bytes per pixel (blue, green, red), each row padded to 4 bytes. One
// spare row follows the top row; it is allocated but never part of the picture.
class Raster {
public:
    Raster(int32_t width, int32_t height);
    Raster(const Raster& source);
    Raster& operator=(const Raster&) = delete;
    virtual ~Raster();

    // Replaces the buffer with a new, uncleared one of the given size.
    void Allocate(int32_t width, int32_t height);

    // Pixel in column x of row y counted from the top.
    uint8_t* PixelAddress(int32_t x, int32_t y) const
    {
        return pixels.get() + static_cast<ptrdiff_t>(height - y - 1) * stride + x * 3;
    }

    // Address of the row at storage index i (0 is the bottom row).
    uint8_t* StoredRow(int32_t i) const { return pixels.get() + static_cast<ptrdiff_t>(i) * stride; }

    // Exchanges the pictures (name, size and rows) of two rasters.
    void Swap(Raster& other);
    // Copies the picture rows of a raster of the same size.
    void CopyPixels(const Raster& source);
    void SwapRedBlue();
    // Resamples to a new size: area averaging when both dimensions shrink,
    // bilinear otherwise. A zero dimension or the current size changes nothing.
    void Resize(int32_t newWidth, int32_t newHeight);

    char name[260] = {};
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    std::unique_ptr<uint8_t[]> pixels;
};
