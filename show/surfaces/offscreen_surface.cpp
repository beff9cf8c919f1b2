/*
 * Pairs a memory device context with a 24-bit bitmap whose pixels the program can also reach
 * through bits. The constructor selects the bitmap into the context and keeps the one it
 * displaced, which the destructor needs to undo this.
 */
#include "show/surfaces/offscreen_surface.h"

#include "base/dib_stride.h"

#include <cstring>

OffscreenSurface::OffscreenSurface(int32_t w, int32_t h)
{
    if (w <= 0) {
        w = 2;
    }
    if (h <= 0) {
        h = 2;
    }
    width = w;
    height = h;
    // Absurd widths do not overflow here; they get no bitmap.
    stride = DibStride(w, 24);

    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;

    dc = std::make_unique<CDC>();
    dc->CreateCompatibleDC(nullptr);
    hdc = dc->GetSafeHdc();
    void* pixels = nullptr;
    bitmap = CreateDIBSection(hdc, &info, 1, &pixels, nullptr, 0);
    if (bitmap) {
        bits = static_cast<uint8_t*>(pixels);
        previousBitmap = dc->SelectObject(bitmap);
    }
}

OffscreenSurface::~OffscreenSurface()
{
    // A bitmap cannot be deleted while a context has it selected, so the old one goes back first.
    if (previousBitmap) {
        dc->SelectObject(previousBitmap);
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    dc.reset();
}

uint8_t* OffscreenSurface::PixelAddress(int32_t x, int32_t y) const
{
    // Storage starts at the bottom: with a height of 2, y = 0 is stored row 1.
    return bits + ptrdiff_t(height - y - 1) * stride + ptrdiff_t(x) * 3;
}

void OffscreenSurface::Fill(uint32_t colour)
{
    if (!bits) {
        return;
    }
    if (colour == 0xFFFFFF) {
        std::memset(bits, 255, size_t(stride) * height);
        return;
    }
    // 0x00FF8000 gives blue 255, green 128 and red 0.
    const uint8_t blue = uint8_t((colour >> 16) & 0xFF);
    const uint8_t green = uint8_t((colour >> 8) & 0xFF);
    const uint8_t red = uint8_t(colour & 0xFF);
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* p = bits + size_t(row) * stride;
        for (int32_t x = 0; x < width; ++x, p += 3) {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
}
