/*
 * Turns a bitmap resource into tightly packed, top-down pixels with blue first. The bitmap is only
 * a source: its pixels are copied out and it is deleted on each path that obtained it.
 */
#include "player/skin_image.h"

#include "framework/dib_section.h"

#include <cstring>

bool SkinImage::Load(UINT resource)
{
    // Emptied first, so a failed load cannot leave the previous picture behind.
    width = height = rowBytes = 0;
    pixels.reset();
    HBITMAP bitmap = LoadImageA(resource, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (!bitmap) {
        return false;
    }
    const int32_t w = bitmap->width;
    const int32_t h = bitmap->height;
    if (w < 1 || w > 10000 || h < 1 || h > 10000) {
        DeleteObject(bitmap);
        return false;
    }
    // The size has to be set before the loop, because PixelAt computes addresses from width.
    width = w;
    height = h;
    rowBytes = w * 3;
    pixels = std::make_unique<uint8_t[]>(size_t(rowBytes) * h);
    for (int32_t y = 0; y < h; ++y) {
        // Row by row, because the stored stride may include padding that rowBytes leaves out. With
        // 10 rows, row 0 comes from stored row 9.
        if (bitmap->bitCount == 24) {
            // Stored rows run bottom-up.
            std::memcpy(PixelAt(0, y), bitmap->bits.get() + size_t(h - 1 - y) * bitmap->stride, size_t(rowBytes));
            continue;
        }
        for (int32_t x = 0; x < w; ++x) {
            // Other depths are converted pixel by pixel to the same byte order.
            const COLORREF colour = bitmap->PixelColor(x, y);
            uint8_t* p = PixelAt(x, y);
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    }
    DeleteObject(bitmap);
    return true;
}
