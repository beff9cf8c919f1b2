/*
 * Builds X cursors from cursor descriptions. The standard shape comes from the X cursor font;
 * other shapes become two one-bit bitmaps, one for colour and one for visibility, which the server
 * joins into a cursor. The bitmaps are freed at once, while the cursor is handed to the caller and
 * not kept here.
 */
#include "framework/native/cursor.h"

#include "framework/x11/connection.h"

#include <X11/cursorfont.h>

#include <vector>

namespace native {
namespace {

// Two-colour X cursor from the image: opaque dark pixels black, light white.
Cursor CreateImageCursor(x11::Connection* c, const CursorImage& shape)
{
    const int w = shape.image.width;
    const int h = shape.image.height;
    const int rowBytes = (w + 7) / 8;
    std::vector<char> source(size_t(rowBytes) * h, 0);
    std::vector<char> mask(size_t(rowBytes) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = shape.image.pixels[size_t(y) * w + x];
            // One-bit masks have no partial transparency, so alpha below 128 leaves the pixel out
            // and the screen shows through.
            if ((p >> 24) < 128) {
                continue;
            }
            int luminance = int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            // Bitmap rows are whole bytes with the leftmost pixel in the lowest bit: at width 17 a
            // row takes 3 bytes, and x = 10 is bit 2 of byte 1.
            size_t index = size_t(y) * rowBytes + x / 8;
            mask[index] = char(mask[index] | (1 << (x % 8)));
            if (luminance < 128) {
                source[index] = char(source[index] | (1 << (x % 8)));
            }
        }
    }
    Pixmap sourceMap = XCreateBitmapFromData(c->display, c->root, source.data(), unsigned(w), unsigned(h));
    Pixmap maskMap = XCreateBitmapFromData(c->display, c->root, mask.data(), unsigned(w), unsigned(h));
    XColor black{};
    XColor white{};
    white.red = white.green = white.blue = 0xFFFF;
    Cursor result = XCreatePixmapCursor(c->display, sourceMap, maskMap, &black, &white, unsigned(shape.hotSpot.x),
                                        unsigned(shape.hotSpot.y));
    XFreePixmap(c->display, sourceMap);
    XFreePixmap(c->display, maskMap);
    return result;
}

}  // namespace

Cursor CreateCursor(const CursorImage& shape)
{
    x11::Connection* c = x11::Get();
    if (!c) {
        return 0;
    }
    if (shape.standard) {
        return XCreateFontCursor(c->display, XC_left_ptr);
    }
    return CreateImageCursor(c, shape);
}

}  // namespace native
