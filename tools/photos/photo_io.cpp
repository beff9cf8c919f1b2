#include "tools/photos/photo_io.h"

#include "tools/common/atomic_output.h"
#include "tools/common/tool_error.h"
#include "tools/photos/exif_facts.h"
#include "tools/photos/heif_photo.h"
#include "tools/photos/jpeg_photo.h"
#include "tools/photos/photo_orientation.h"
#include "tools/photos/png_photo.h"
#include "tools/photos/webp_photo.h"

#include <png.h>
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kPngMessageSize = 200;

// Keeps libpng's message and returns to the setjmp in EncodePng.
[[noreturn]] void KeepPngError(png_structp png, png_const_charp text)
{
    char* message = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(message, kPngMessageSize, "%s", text);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp)
{
}

// Encodes the raster as an 8-bit RGB PNG into the file, top row first; false
// with libpng's message when it fails.
bool EncodePng(FILE* file, const Raster& raster, PngCompression compression, char* message)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, KeepPngError, IgnorePngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width), static_cast<png_uint_32>(raster.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (compression == PngCompression::Fast) {
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    }
    png_write_info(png, info);
    // The raster's bytes are blue-green-red.
    png_set_bgr(png);
    for (int32_t y = 0; y < raster.height; ++y) {
        png_write_row(png, raster.PixelAddress(0, y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The whole file, from its start; the file is as long as `fileBytes`.
std::vector<uint8_t> WholeFile(const PhotoFile& file, uint64_t fileBytes)
{
    std::vector<uint8_t> bytes(fileBytes);
    std::rewind(file.Stream());
    if (std::fread(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size()) {
        throw ToolError(file.Path() + ": cannot read the photo (" + std::strerror(errno) + ")");
    }
    return bytes;
}

// Decodes the photo by its first bytes, as stored.
DecodedPhoto DecodePhoto(const PhotoFile& file, int64_t mostPixels)
{
    const PhotoLimits limits{file.Path(), mostPixels};
    FILE* stream = file.Stream();
    uint8_t signature[12] = {};
    const size_t got = std::fread(signature, 1, sizeof signature, stream);
    std::rewind(stream);
    const auto fileBytes = static_cast<uint64_t>(std::max<off_t>(file.Status().st_size, 0));
    if (got >= 8 && png_sig_cmp(signature, 0, 8) == 0) {
        return DecodePng(limits, stream, fileBytes);
    }
    if (got >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF) {
        return DecodeJpeg(limits, stream);
    }
    if (got == 12 && std::memcmp(signature, "RIFF", 4) == 0 && std::memcmp(signature + 8, "WEBP", 4) == 0) {
        const std::vector<uint8_t> bytes = WholeFile(file, fileBytes);
        return DecodeWebp(limits, bytes.data(), bytes.size());
    }
    if (got == 12 && std::memcmp(signature + 4, "ftyp", 4) == 0) {
        const std::vector<uint8_t> bytes = WholeFile(file, fileBytes);
        return DecodeHeif(limits, bytes.data(), bytes.size());
    }
    throw ToolError(file.Path() + ": not a PNG, JPEG, WebP or HEIF photo");
}

// Encodes the raster into the output and puts it in place. Throws ToolError.
void EncodePng(AtomicOutput& output, const std::string& path, const Raster& raster, PngCompression compression)
{
    char message[kPngMessageSize] = "the file cannot be written";
    if (!EncodePng(output.File(), raster, compression, message)) {
        throw ToolError(path + ": cannot write the PNG (" + message + ")");
    }
    output.Commit();
}

}  // namespace

Photo ReadPhotoWithDate(const PhotoFile& file, int64_t mostPixels)
{
    DecodedPhoto decoded = DecodePhoto(file, mostPixels);
    const ExifFacts facts = ReadExifFacts(decoded.exif);
    if (!decoded.upright) {
        TurnUpright(decoded.picture, facts.orientation);
    }
    return {std::move(decoded.picture), facts.dateTaken};
}

std::unique_ptr<Raster> ReadPhoto(const std::string& path, int64_t mostPixels)
{
    return ReadPhoto(PhotoFile(path), mostPixels);
}

std::unique_ptr<Raster> ReadPhoto(const PhotoFile& file, int64_t mostPixels)
{
    return ReadPhotoWithDate(file, mostPixels).picture;
}

void WritePng(const Raster& raster, const std::string& path, PngCompression compression)
{
    AtomicOutput output(path, OutputKind::Data);
    EncodePng(output, path, raster, compression);
}

void WritePng(const Raster& raster, const OutputFolder& folder, const std::string& name, PngCompression compression)
{
    AtomicOutput output(folder, name, OutputKind::Data);
    EncodePng(output, folder.PathOf(name), raster, compression);
}
