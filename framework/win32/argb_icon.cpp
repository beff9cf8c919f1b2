/*
 * Turns 32-bit ARGB pixels into a Windows icon or cursor. Both entry points share one helper,
 * which copies the pixels into a bitmap with an alpha channel and lets CreateIconIndirect build
 * the handle. The caller owns the result.
 */
#include "framework/win32/argb_icon.h"

#include <algorithm>

namespace win32 {
namespace {

HICON CreateFromArgb(const native::ArgbImage& image, BOOL isIcon, native::Point hotSpot)
{
    if (!image.pixels || image.width <= 0 || image.height <= 0) {
        return nullptr;
    }
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = image.width;
    // A negative height makes the bitmap top-down, so the rows can be copied in their given order.
    header.bV5Height = -image.height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color) {
        return nullptr;
    }
    std::copy(image.pixels, image.pixels + size_t(image.width) * size_t(image.height), static_cast<uint32_t*>(bits));
    HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = isIcon;
    // Windows ignores the hot spot for icons, so CreateArgbIcon passes a default point.
    info.xHotspot = DWORD(hotSpot.x);
    info.yHotspot = DWORD(hotSpot.y);
    info.hbmMask = mask;
    info.hbmColor = color;
    HICON made = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeded.
    DeleteObject(mask);
    DeleteObject(color);
    return made;
}

}  // namespace

HICON CreateArgbIcon(const native::ArgbImage& image)
{
    return CreateFromArgb(image, TRUE, native::Point{});
}

HCURSOR CreateArgbCursor(const native::ArgbImage& image, native::Point hotSpot)
{
    return CreateFromArgb(image, FALSE, hotSpot);
}

}  // namespace win32
