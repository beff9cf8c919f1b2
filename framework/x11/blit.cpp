#include "framework/native/blit.h"

#include "framework/x11/blit.h"

#include "framework/x11/connection.h"

#include <X11/extensions/XShm.h>

#include <cstdint>
#include <cstring>

namespace native {
using namespace x11;
namespace {

// Where a channel goes in a pixel of the visual: its mask's lowest bit and
// its width. A channel narrower than 8 bits (depth 15 and 16) takes the
// top bits of the 8-bit value.
struct ChannelField {
    explicit ChannelField(unsigned long mask)
    {
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        while ((mask & 1) != 0) {
            mask >>= 1;
            ++width;
        }
    }
    unsigned long Place(uint8_t value) const
    {
        return width >= 8 ? (static_cast<unsigned long>(value) << (width - 8)) << shift
                          : (static_cast<unsigned long>(value) >> (8 - width)) << shift;
    }

    int shift = 0;
    int width = 0;
};

}  // namespace

void PutBitmap(Window window, int x, int y, int width, int height, const BitmapView& source, int srcX, int srcY)
{
    Connection* c = Get();
    if (!c || width <= 0 || height <= 0 || !source.bits) {
        return;
    }
    if (source.bitCount != 24 && source.bitCount != 32) {
        return;
    }
    if (!c->upload.Ensure(c, width, height)) {
        return;
    }
    XImage* image = c->upload.image;
    int bytesPerPixel = source.bitCount / 8;
    bool standard = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                    image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    const ChannelField red(image->red_mask);
    const ChannelField green(image->green_mask);
    const ChannelField blue(image->blue_mask);
    for (int row = 0; row < height; ++row) {
        // Rows are bottom-up in the bitmap, top-down on the screen.
        const uint8_t* src =
            source.bits + size_t(source.height - 1 - (srcY + row)) * source.stride + size_t(srcX) * bytesPerPixel;
        if (standard) {
            auto* dst = reinterpret_cast<uint32_t*>(image->data + size_t(row) * image->bytes_per_line);
            // Four bytes at a time; the last pixel of a row may end the buffer.
            int col = 0;
            for (; col + 1 < width; ++col, src += bytesPerPixel) {
                uint32_t pixel;
                std::memcpy(&pixel, src, 4);
                dst[col] = pixel & 0x00FFFFFF;
            }
            dst[col] = uint32_t(src[0]) | (uint32_t(src[1]) << 8) | (uint32_t(src[2]) << 16);
        } else {
            for (int col = 0; col < width; ++col, src += bytesPerPixel) {
                const unsigned long pixel = red.Place(src[2]) | green.Place(src[1]) | blue.Place(src[0]);
                XPutPixel(image, col, row, pixel);
            }
        }
    }
    GC gc = DefaultGC(c->display, c->screen);
    if (c->upload.shared) {
        XShmPutImage(c->display, Window(window), gc, image, 0, 0, x, y, unsigned(width), unsigned(height), False);
        // The segment is reused at once: wait until the server has read it.
        XSync(c->display, False);
    } else {
        XPutImage(c->display, Window(window), gc, image, 0, 0, x, y, unsigned(width), unsigned(height));
        XFlush(c->display);
    }
}

void FillRect(Window window, const Rect& rect, uint32_t color)
{
    Connection* c = Get();
    if (!c || rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    Visual* v = c->visual;
    const unsigned long pixel = ChannelField(v->red_mask).Place(uint8_t(color)) |
                                ChannelField(v->green_mask).Place(uint8_t(color >> 8)) |
                                ChannelField(v->blue_mask).Place(uint8_t(color >> 16));
    GC gc = XCreateGC(c->display, Window(window), 0, nullptr);
    XSetForeground(c->display, gc, pixel);
    XFillRectangle(c->display, Window(window), gc, rect.left, rect.top, unsigned(rect.right - rect.left),
                   unsigned(rect.bottom - rect.top));
    XFreeGC(c->display, gc);
    XFlush(c->display);
}

}  // namespace native

namespace x11 {

bool UsesSharedMemory()
{
    Connection* c = Get();
    return c && c->hasShm && !c->upload.shmBroken;
}

}  // namespace x11
