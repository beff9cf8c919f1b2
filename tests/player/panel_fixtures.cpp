/*
 * Builds the in-memory images that the panel tests paint from and compare: a bitmap resource in
 * file format, a tightly packed skin, and surfaces with a known pixel at each position. Pixels are
 * blue, green, red bytes throughout, so a Bgr is copied as it stands. Pixel lists run row by row
 * from the top, and the height is the pixel count divided by the width, which must be above 0 and
 * divide the list evenly.
 */
#include "tests/player/panel_fixtures.h"

#include "framework/resources.h"

#include <cstring>
#include <deque>

namespace {

void PutLittle32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[at + i] = uint8_t(value >> (8 * i));
    }
}

}  // namespace

void RegisterTestBitmap(UINT id, int32_t width, const std::vector<Bgr>& pixels)
{
    // Bitmaps and their table entries must outlive every lookup.
    static std::deque<std::vector<uint8_t>> files;
    // A deque leaves its elements in place when one is appended, so pointers to earlier files and
    // entries stay valid.
    static std::deque<ResourceEntry> entries;
    const int32_t height = int32_t(pixels.size()) / width;
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes but a stride of 12.
    const int32_t stride = ((width * 24 + 31) / 32) * 4;
    std::vector<uint8_t>& file = files.emplace_back(54 + size_t(stride) * height, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittle32(file, 2, uint32_t(file.size()));
    PutLittle32(file, 10, 54);
    PutLittle32(file, 14, 40);
    PutLittle32(file, 18, uint32_t(width));
    PutLittle32(file, 22, uint32_t(height));
    file[26] = 1;   // planes
    file[28] = 24;  // bits per pixel
    for (int32_t y = 0; y < height; ++y) {
        // A positive height in the header means bottom row first, so row 0 goes to the end of the
        // file.
        uint8_t* row = file.data() + 54 + size_t(height - 1 - y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            std::memcpy(row + x * 3, pixels[size_t(y) * width + x].data(), 3);
        }
    }
    entries.push_back(ResourceEntry{id, ResourceKind::Bitmap, file.data(), file.data() + file.size()});
    RegisterResources(&entries.back(), 1);
}

SkinImage MakeSkin(int32_t width, const std::vector<Bgr>& pixels)
{
    SkinImage skin;
    skin.width = width;
    skin.height = int32_t(pixels.size()) / width;
    skin.rowBytes = width * 3;
    skin.pixels = std::make_unique<uint8_t[]>(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        std::memcpy(skin.pixels.get() + i * 3, pixels[i].data(), 3);
    }
    return skin;
}

std::unique_ptr<OffscreenSurface> PatternSurface(int32_t width, int32_t height, int seed, int32_t left, int32_t top)
{
    auto surface = std::make_unique<OffscreenSurface>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = surface->PixelAddress(x, y);
            for (int c = 0; c < 3; ++c) {
                // The remainder fits a byte. With seed 1, green at (2, 1) is 74 + 11 + 83 + 59 =
                // 227, the same as at (0, 0) with left 2 and top 1.
                p[c] = uint8_t(((x + left) * 37 + (y + top) * 11 + c * 83 + seed * 59) % 251);
            }
        }
    }
    return surface;
}

std::unique_ptr<OffscreenSurface> UniformSurface(int32_t width, int32_t height, Bgr colour)
{
    auto surface = std::make_unique<OffscreenSurface>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            std::memcpy(surface->PixelAddress(x, y), colour.data(), 3);
        }
    }
    return surface;
}

Bgr PixelOf(const OffscreenSurface& surface, int32_t x, int32_t y)
{
    const uint8_t* p = surface.PixelAddress(x, y);
    return Bgr{p[0], p[1], p[2]};
}
