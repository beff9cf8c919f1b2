#include "framework/native/cursor.h"

#include <windows.h>

#include <algorithm>

namespace native {

Cursor CreateCursor(const CursorImage& shape)
{
    if (shape.standard) {
        return Cursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = shape.image.width;
    header.bV5Height = -shape.image.height;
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
    if (!color || !shape.image.pixels) {
        return 0;
    }
    std::copy(shape.image.pixels, shape.image.pixels + size_t(shape.image.width) * size_t(shape.image.height),
              static_cast<uint32_t*>(bits));
    HBITMAP mask = CreateBitmap(shape.image.width, shape.image.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = FALSE;
    info.xHotspot = DWORD(shape.hotSpot.x);
    info.yHotspot = DWORD(shape.hotSpot.y);
    info.hbmMask = mask;
    info.hbmColor = color;
    HICON cursor = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(color);
    return Cursor(cursor);
}

}  // namespace native
