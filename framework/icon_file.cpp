/*
 * Decodes icon and cursor files into top-down ARGB pixels. ReadIconFile checks the directory,
 * picks the entry with the largest area and passes its bytes to ReadImage, which unpacks the
 * palette or direct colours and applies the transparency mask. LoadIconResource runs the same
 * reader on a program resource and keeps the result for later calls with that id.
 */
#include "framework/icon_file.h"

#include "framework/resources.h"

#include <cstring>
#include <map>
#include <memory>

namespace {

template <typename T>
T ReadLittle(const uint8_t* p)
{
    // Fields can lie at unaligned offsets, so the bytes are copied out instead of read through a
    // cast pointer.
    T value{};
    std::memcpy(&value, p, sizeof value);
    return value;
}

// An icon image: a bitmap header with doubled height, colours (palette or
// direct), then a 1-bit transparency mask.
bool ReadImage(const uint8_t* data, size_t size, IconObject* out)
{
    if (size < 40) {
        return false;
    }
    uint32_t headerSize = ReadLittle<uint32_t>(data);
    int32_t width = ReadLittle<int32_t>(data + 4);
    // The stored height counts the colour rows and the mask rows, so 64 means an image 32 high. A
    // negative height fails the test below.
    int32_t height = ReadLittle<int32_t>(data + 8) / 2;
    uint16_t bitCount = ReadLittle<uint16_t>(data + 14);
    uint32_t used = ReadLittle<uint32_t>(data + 32);
    if (headerSize < 40 || width <= 0 || height <= 0 || width > 1024 || height > 1024) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        return false;
    }
    // A zero colour count means the full palette for the depth, such as 16 entries at 4 bits.
    // Images of 24 and 32 bits get no palette.
    size_t colours = bitCount <= 8 ? (used ? used : (size_t(1) << bitCount)) : 0;
    if (colours > 256) {
        return false;
    }
    // Rows are padded to 4 bytes: 17 pixels at 4 bits are 68 bits, which take 3 words or 12 bytes.
    size_t stride = size_t(((width * bitCount + 31) / 32) * 4);
    size_t maskStride = size_t(((width + 31) / 32) * 4);
    size_t paletteAt = headerSize;
    size_t pixelsAt = paletteAt + colours * 4;
    size_t maskAt = pixelsAt + stride * height;
    // The mask comes last, so testing its end covers the palette and the pixels too. A 32-bit
    // image must have room for a mask as well, though its mask is not applied.
    if (maskAt + maskStride * height > size) {
        return false;
    }

    out->width = width;
    out->height = height;
    out->argb.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const uint8_t* row = data + pixelsAt + stride * (height - 1 - y);
        const uint8_t* mask = data + maskAt + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t b = 0;
            uint32_t g = 0;
            uint32_t r = 0;
            uint32_t a = 255;
            if (bitCount >= 24) {
                const uint8_t* p = row + size_t(x) * (bitCount / 8);
                b = p[0];
                g = p[1];
                r = p[2];
                if (bitCount == 32) {
                    a = p[3];
                }
            } else {
                int perByte = 8 / bitCount;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                int shift = 8 - bitCount * (x % perByte + 1);
                size_t index = (row[x / perByte] >> shift) & ((1u << bitCount) - 1);
                // An index past the palette leaves the pixel at 0, fully transparent.
                if (index >= colours) {
                    continue;
                }
                const uint8_t* q = data + paletteAt + index * 4;
                b = q[0];
                g = q[1];
                r = q[2];
            }
            // A set mask bit makes the pixel transparent; 32-bit images carry their own alpha
            // instead.
            if (bitCount != 32 && (mask[x / 8] & (0x80 >> (x % 8)))) {
                a = 0;
            }
            out->argb[size_t(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return true;
}

}  // namespace

bool ReadIconFile(const uint8_t* data, size_t size, IconObject* image, POINT* hotSpot)
{
    if (!data || size < 6 || ReadLittle<uint16_t>(data) != 0) {
        return false;
    }
    uint16_t type = ReadLittle<uint16_t>(data + 2);
    uint16_t count = ReadLittle<uint16_t>(data + 4);
    if ((type != 1 && type != 2) || count == 0 || 6 + size_t(count) * 16 > size) {
        return false;
    }
    int best = -1;
    int bestArea = -1;
    for (int i = 0; i < count; ++i) {
        const uint8_t* entry = data + 6 + size_t(i) * 16;
        // The size is one byte, so 256 is stored as 0.
        int w = entry[0] ? entry[0] : 256;
        int h = entry[1] ? entry[1] : 256;
        // On equal areas the earlier entry wins, whatever its colour depth.
        if (w * h > bestArea) {
            bestArea = w * h;
            best = i;
        }
    }
    const uint8_t* entry = data + 6 + size_t(best) * 16;
    uint32_t length = ReadLittle<uint32_t>(entry + 8);
    uint32_t offset = ReadLittle<uint32_t>(entry + 12);
    // Subtracting after the first test keeps a large offset plus length from wrapping round.
    if (offset > size || length > size - offset) {
        return false;
    }
    if (!ReadImage(data + offset, length, image)) {
        return false;
    }
    if (hotSpot) {
        // Cursors keep their hot spot where icons keep planes and depth.
        *hotSpot = type == 2 ? POINT{ReadLittle<uint16_t>(entry + 4), ReadLittle<uint16_t>(entry + 6)} : POINT{0, 0};
    }
    return true;
}

HICON LoadIconResource(UINT id)
{
    // The map owns the icons until the program ends, so callers must not free the handles.
    static std::map<UINT, std::unique_ptr<IconObject>> icons;
    auto found = icons.find(id);
    if (found != icons.end()) {
        return found->second.get();
    }
    ResourceData data = FindResource(id, ResourceKind::Icon);
    auto icon = std::make_unique<IconObject>();
    if (!data.data || !ReadIconFile(data.data, data.size, icon.get(), nullptr)) {
        // Failures are not remembered, so the next call with this id tries again.
        return nullptr;
    }
    HICON result = icon.get();
    icons[id] = std::move(icon);
    return result;
}
