#include "tools/photos/png_photo.h"

#include "tools/common/tool_error.h"

#include <png.h>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Frees libpng's state and closes its file however reading ends.
struct PngImageFree {
    void operator()(png_image* image) const { png_image_free(image); }
};

// The largest eXIf chunk read: EXIF blocks of cameras are a few kilobytes.
constexpr uint32_t kLargestExifChunk = 1 << 20;

// The EXIF block of the PNG's eXIf chunk (TIFF data), looked for among the
// chunks before the picture data as the format places it; empty when there
// is none or it is too large. Leaves the file at its start.
std::vector<uint8_t> ExifChunk(FILE* file)
{
    std::vector<uint8_t> exif;
    uint8_t head[8];
    if (std::fseek(file, 8, SEEK_SET) == 0) {
        while (std::fread(head, 1, sizeof head, file) == sizeof head) {
            const uint32_t length = png_get_uint_32(head);
            if (std::memcmp(head + 4, "IDAT", 4) == 0 || std::memcmp(head + 4, "IEND", 4) == 0 ||
                length > 0x7FFFFFFFu) {
                break;
            }
            if (std::memcmp(head + 4, "eXIf", 4) == 0) {
                if (length <= kLargestExifChunk) {
                    exif.resize(length);
                    if (std::fread(exif.data(), 1, length, file) != length) {
                        exif.clear();
                    }
                }
                break;
            }
            // The chunk's data and its CRC.
            if (std::fseek(file, static_cast<long>(length) + 4, SEEK_CUR) != 0) {
                break;
            }
        }
    }
    std::rewind(file);
    return exif;
}

}  // namespace

DecodedPhoto DecodePng(const PhotoLimits& limits, FILE* file, uint64_t fileBytes)
{
    const std::string& path = limits.path;
    std::vector<uint8_t> exif = ExifChunk(file);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, PngImageFree> release(&image);
    if (!png_image_begin_read_from_stdio(&image, file)) {
        throw ToolError(path + ": not a readable PNG (" + image.message + ")");
    }
    CheckPhotoSize(limits, image.width, image.height);
    if (!FileCanHoldPixels(fileBytes, image.width, image.height)) {
        throw ToolError(path + ": damaged PNG (" + std::to_string(fileBytes) + " bytes cannot hold " +
                        std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels)");
    }
    // libpng takes 16-bit channels without gamma information as linear light,
    // which brightens them; photos and the tools that save them mean sRGB.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    DecodedPhoto decoded{PhotoRaster(limits, image.width, image.height), std::move(exif)};
    image.format = PNG_FORMAT_BGR;
    // Transparent pixels are laid over black.
    const png_color black{0, 0, 0};
    // Decoded straight into the raster: a negative stride stores the rows
    // bottom-up from the start of its memory.
    if (!png_image_finish_read(&image, &black, decoded.picture->pixels.get(),
                               -static_cast<png_int_32>(decoded.picture->stride), nullptr)) {
        throw ToolError(path + ": damaged PNG (" + image.message + ")");
    }
    return decoded;
}
