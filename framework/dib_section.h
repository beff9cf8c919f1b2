#pragma once

#include "base/dib_stride.h"
#include "base/win_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDC;

// Device-independent bitmap header and colours, laid out as in bitmap files.
#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "bitmap header keeps its file layout");

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// What GetObject reports about a bitmap.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    uint16_t bmPlanes = 1;
    uint16_t bmBitsPixel = 0;
    void* bmBits = nullptr;
};

constexpr uint32_t BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// A bitmap in memory: rows bottom-up, each padded to 4 bytes; 1, 4, 8 bits
// per pixel index the palette, 24 and 32 bits are blue, green, red (, unused).
struct DibSection {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int stride = 0;
    std::vector<RGBQUAD> palette;
    std::unique_ptr<uint8_t[]> bits;

    // Colour (0x00BBGGRR) of the pixel in column x, row y from the top.
    COLORREF PixelColor(int x, int y) const;
};
using HBITMAP = DibSection*;

// A bitmap of the header's size and depth (bottom-up or top-down rows are
// both stored bottom-up); *bits receives its pixels. Null for sizes or depths
// it cannot hold.
HBITMAP CreateDIBSection(CDC* dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
BOOL DeleteObject(HBITMAP bitmap);
int GetObject(HBITMAP bitmap, int size, BITMAP* out);

// A bitmap resource of the program (a .bmp file of any common depth); null
// when the program has none or the file is broken.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
HBITMAP LoadImageA(UINT id, UINT type = IMAGE_BITMAP, UINT flags = LR_CREATEDIBSECTION);

// Reads a .bmp file held in memory; null when it is not a readable one.
HBITMAP ReadBitmapFile(const uint8_t* data, size_t size);
