/*
 * Moves a Raster to and from disk as one byte vector: a 54-byte header block followed by the pixel
 * rows exactly as they lie in memory, stride padding included. Put and Get handle header fields
 * low byte first at fixed offsets, so the byte order of the host does not matter. The writer and
 * the reader must agree on those offsets and on the stride that Raster gives a width. The reader
 * checks the header and then the pixel range before it copies.
 */
#include "tests/playback/bmp_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr int32_t kMaxSide = 16384;

void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint32_t Get(const std::vector<uint8_t>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value |= uint32_t(bytes[at + i]) << (8 * i);
    }
    return value;
}

}  // namespace

bool WriteBmpFile(const std::string& path, const Raster& picture)
{
    const size_t imageSize = size_t(picture.stride) * picture.height;
    std::vector<uint8_t> bytes(kHeadersSize);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, uint32_t(kHeadersSize + imageSize), 4);
    Put(bytes, 10, uint32_t(kHeadersSize), 4);
    Put(bytes, 14, uint32_t(kInfoHeaderSize), 4);
    Put(bytes, 18, uint32_t(picture.width), 4);
    Put(bytes, 22, uint32_t(picture.height), 4);
    Put(bytes, 26, 1, 2);   // planes
    Put(bytes, 28, 24, 2);  // bits per pixel
    Put(bytes, 34, uint32_t(imageSize), 4);
    bytes.insert(bytes.end(), picture.pixels.get(), picture.pixels.get() + imageSize);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

std::unique_ptr<Raster> ReadBmpFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeadersSize || bytes[0] != 'B' || bytes[1] != 'M' || Get(bytes, 14, 4) != kInfoHeaderSize ||
        Get(bytes, 28, 2) != 24 || Get(bytes, 30, 4) != 0) {
        return nullptr;
    }
    const auto width = static_cast<int32_t>(Get(bytes, 18, 4));
    const auto height = static_cast<int32_t>(Get(bytes, 22, 4));
    const uint32_t offset = Get(bytes, 10, 4);
    // A top-down BMP has a negative height and so fails here; the upper bound keeps a damaged
    // header from asking for a huge raster.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    auto picture = std::make_unique<Raster>(width, height);
    const size_t imageSize = size_t(picture->stride) * height;
    // The offset is compared first because the unsigned subtraction would wrap if it lay past the
    // end.
    if (offset > bytes.size() || bytes.size() - offset < imageSize) {
        return nullptr;
    }
    std::copy_n(bytes.begin() + offset, imageSize, picture->pixels.get());
    return picture;
}
