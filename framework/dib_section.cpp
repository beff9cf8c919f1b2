/*
 * Keeps bitmaps in memory as DibSection objects and builds them from a header or from a .bmp file.
 * LoadImageA finds a resource and gives it to ReadBitmapFile, which checks the file and then calls
 * CreateDIBSection for the storage before copying the pixels in. Rows are stored bottom-up
 * whatever the source order, and PixelColor relies on that. The caller owns a returned bitmap and
 * releases it with DeleteObject.
 */
#include "framework/dib_section.h"

#include "framework/resources.h"

#include <cstring>

namespace {

// Largest side accepted for a bitmap, so sizes never overflow.
constexpr int kMaxSide = 32768;

// Both ways of making a bitmap use this list, so PixelColor meets only depths that divide a byte
// evenly or take whole bytes.
bool DepthSupported(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

template <typename T>
T ReadLittle(const uint8_t* p)
{
    T value{};
    // Copying avoids an unaligned read: the fields of a bitmap file need not fall on addresses
    // suited to T.
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

COLORREF DibSection::PixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height || !bits) {
        return 0;
    }
    // y counts from the top while rows are stored from the bottom, so y = 0 reads the last row in
    // memory.
    const uint8_t* row = bits.get() + size_t(height - 1 - y) * stride;
    if (bitCount >= 24) {
        const uint8_t* p = row + x * (bitCount / 8);
        return RGB(p[2], p[1], p[0]);
    }
    int perByte = 8 / bitCount;
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0; at
    // 1 bit, x = 10 reads byte 1 shifted by 5.
    int shift = 8 - bitCount * (x % perByte + 1);
    unsigned index = (row[x / perByte] >> shift) & ((1u << bitCount) - 1);
    // A palette may have fewer entries than the depth can index; pixels beyond it read as black.
    if (index >= palette.size()) {
        return 0;
    }
    const RGBQUAD& q = palette[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

HBITMAP CreateDIBSection(CDC*, const BITMAPINFO* info, UINT, void** bits, void*, DWORD)
{
    // Cleared before any check, so a failed call leaves the caller with null and not an old
    // pointer.
    if (bits) {
        *bits = nullptr;
    }
    if (!info) {
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biWidth <= 0 || height <= 0 || h.biWidth > kMaxSide || height > kMaxSide || !DepthSupported(h.biBitCount) ||
        h.biCompression != BI_RGB) {
        return nullptr;
    }
    auto* dib = new DibSection;
    dib->width = h.biWidth;
    dib->height = height;
    dib->bitCount = h.biBitCount;
    dib->stride = DibStride(dib->width, dib->bitCount);
    if (dib->bitCount <= 8) {
        // Zero colours used means a full palette, 256 entries at 8 bits. The caller's block must
        // hold that many entries after the header.
        size_t colours = h.biClrUsed ? h.biClrUsed : (size_t(1) << dib->bitCount);
        dib->palette.assign(info->bmiColors, info->bmiColors + colours);
    }
    // make_unique zeroes the memory, so pixels not yet written are 0.
    dib->bits = std::make_unique<uint8_t[]>(size_t(dib->stride) * dib->height);
    if (bits) {
        *bits = dib->bits.get();
    }
    return dib;
}

BOOL DeleteObject(HBITMAP bitmap)
{
    if (!bitmap) {
        return FALSE;
    }
    // Frees the pixels too, so pointers received from CreateDIBSection or GetObject end here.
    delete bitmap;
    return TRUE;
}

int GetObject(HBITMAP bitmap, int size, BITMAP* out)
{
    if (!bitmap || !out || size < int(sizeof(BITMAP))) {
        return 0;
    }
    out->bmType = 0;
    out->bmWidth = bitmap->width;
    out->bmHeight = bitmap->height;
    out->bmWidthBytes = bitmap->stride;
    out->bmPlanes = 1;
    out->bmBitsPixel = uint16_t(bitmap->bitCount);
    // The pixels still belong to the bitmap; the caller gets a view, not a copy.
    out->bmBits = bitmap->bits.get();
    return int(sizeof(BITMAP));
}

HBITMAP ReadBitmapFile(const uint8_t* data, size_t size)
{
    // File header (14 bytes), then an info header of at least 40 bytes.
    if (!data || size < 14 + 40 || data[0] != 'B' || data[1] != 'M') {
        return nullptr;
    }
    uint32_t pixelOffset = ReadLittle<uint32_t>(data + 10);
    uint32_t headerSize = ReadLittle<uint32_t>(data + 14);
    // Longer headers are accepted, but only their first 40 bytes are used; the palette is looked
    // for after the full length.
    if (headerSize < 40 || 14 + size_t(headerSize) > size) {
        return nullptr;
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, data + 14, sizeof header);
    if (header.biCompression != BI_RGB || !DepthSupported(header.biBitCount)) {
        return nullptr;
    }
    if (header.biWidth <= 0 || header.biWidth > kMaxSide || header.biHeight == 0 || header.biHeight > kMaxSide ||
        header.biHeight < -kMaxSide) {
        return nullptr;
    }

    size_t colours = 0;
    if (header.biBitCount <= 8) {
        colours = header.biClrUsed ? header.biClrUsed : (size_t(1) << header.biBitCount);
        // The info block built below has room for 256 entries, so this limit must match it.
        if (colours > 256) {
            return nullptr;
        }
    }
    size_t paletteOffset = 14 + size_t(headerSize);
    if (paletteOffset + colours * 4 > size) {
        return nullptr;
    }

    // The file must hold every row before any picture memory is taken.
    const int32_t rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // For 10 pixels at 24 bits a row takes 32 bytes, 30 of colour and 2 of padding; 5 rows need
    // 160.
    const size_t imageBytes = size_t(DibStride(header.biWidth, header.biBitCount)) * size_t(rows);
    // The offset is compared first because size - pixelOffset is unsigned and would wrap round if
    // the offset were larger.
    if (pixelOffset > size || size - pixelOffset < imageBytes) {
        return nullptr;
    }

    std::vector<uint8_t> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader = header;
    // In this block the palette directly follows a 40-byte header, whatever length the file's own
    // header had.
    info->bmiHeader.biSize = 40;
    info->bmiHeader.biClrUsed = uint32_t(colours);
    std::memcpy(info->bmiColors, data + paletteOffset, colours * 4);

    HBITMAP dib = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    if (!dib) {
        return nullptr;
    }
    if (header.biHeight > 0) {
        // One copy is enough: the bitmap's stride comes from the same width and depth as
        // imageBytes, and the row order already matches.
        std::memcpy(dib->bits.get(), data + pixelOffset, imageBytes);
    } else {
        // Top-down file: store the rows bottom-up like every bitmap here.
        for (int row = 0; row < dib->height; ++row) {
            std::memcpy(dib->bits.get() + size_t(dib->height - 1 - row) * dib->stride,
                        data + pixelOffset + size_t(row) * dib->stride, size_t(dib->stride));
        }
    }
    return dib;
}

HBITMAP LoadImageA(UINT id, UINT type, UINT)
{
    if (type != IMAGE_BITMAP) {
        return nullptr;
    }
    ResourceData resource = FindResource(id, ResourceKind::Bitmap);
    // A resource that is not found has null data, which ReadBitmapFile turns into a null bitmap.
    return ReadBitmapFile(resource.data, resource.size);
}
