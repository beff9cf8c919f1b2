#include "tools/photos/photo_io.h"

#include "tools/common/atomic_output.h"
#include "tools/common/tool_error.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <png.h>

namespace {

// What a photo's reading may decode.
struct PhotoLimits {
    const std::string& path;
    int64_t mostPixels;
};

void CheckSize(const PhotoLimits& limits, long width, long height)
{
    if (width < 1 || height < 1 || width > kLargestPhotoSide || height > kLargestPhotoSide) {
        throw ToolError(limits.path + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels; each side must be 1.." + std::to_string(kLargestPhotoSide));
    }
    if (int64_t{width} * height > limits.mostPixels) {
        throw ToolError(limits.path + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels, more than the " + std::to_string(limits.mostPixels) + " read here");
    }
}

std::unique_ptr<Raster> CheckedRaster(const PhotoLimits& limits, long width, long height)
{
    CheckSize(limits, width, height);
    return std::make_unique<Raster>(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

// Frees libpng's state and closes its file however reading ends.
struct PngImageFree {
    void operator()(png_image* image) const { png_image_free(image); }
};

// A deflate stream grows at most this many times when inflated.
constexpr uint64_t kLargestDeflateRatio = 1032;

// Whether a PNG file of this many bytes can hold a picture of this size: the
// picture's rows, at the fewest bits a pixel can take, must fit the file
// inflated at the largest ratio deflate allows.
bool PngFileCanHold(uint64_t fileBytes, uint64_t width, uint64_t height)
{
    const uint64_t leastRowBytes = 1 + (width + 7) / 8;
    return leastRowBytes * height <= (fileBytes + 1) * kLargestDeflateRatio;
}

std::unique_ptr<Raster> ReadPng(const PhotoLimits& limits, FILE* file, uint64_t fileBytes)
{
    const std::string& path = limits.path;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, PngImageFree> release(&image);
    if (!png_image_begin_read_from_stdio(&image, file)) {
        throw ToolError(path + ": not a readable PNG (" + image.message + ")");
    }
    CheckSize(limits, image.width, image.height);
    if (!PngFileCanHold(fileBytes, image.width, image.height)) {
        throw ToolError(path + ": damaged PNG (" + std::to_string(fileBytes) + " bytes cannot hold " +
                        std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels)");
    }
    auto raster = CheckedRaster(limits, image.width, image.height);
    image.format = PNG_FORMAT_BGR;
    // Transparent pixels are laid over black.
    const png_color black{0, 0, 0};
    // Decoded straight into the raster: a negative stride stores the rows
    // bottom-up from the start of its memory.
    if (!png_image_finish_read(&image, &black, raster->pixels.get(), -static_cast<png_int_32>(raster->stride),
                               nullptr)) {
        throw ToolError(path + ": damaged PNG (" + image.message + ")");
    }
    return raster;
}

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// A warning (data cut short or corrupt) refuses the photo like an error;
// trace messages are dropped. libjpeg never prints.
void JpegEmitMessage(j_common_ptr info, int level)
{
    if (level < 0) {
        JpegErrorExit(info);
    }
}

void JpegOutputNothing(j_common_ptr)
{
}

// Decodes the data into a raster; returns false with the decoder's message
// when the data is not a usable JPEG, and leaves the raster empty with the
// size the data claims when that size is too large to decode.
bool DecodeJpeg(FILE* file, const PhotoLimits& limits, std::unique_ptr<Raster>& raster, long& width, long& height,
                std::string& message)
{
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.base.emit_message = JpegEmitMessage;
    errors.base.output_message = JpegOutputNothing;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        message = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&info);
    width = info.output_width;
    height = info.output_height;
    if (width > kLargestPhotoSide || height > kLargestPhotoSide || int64_t{width} * height > limits.mostPixels) {
        // Too large to decode (starting would reserve the coefficients of a
        // progressive JPEG); the caller refuses the size.
        jpeg_destroy_decompress(&info);
        return true;
    }
    jpeg_start_decompress(&info);
    // Each row goes straight into the raster as it is decoded; its memory is
    // taken only as rows arrive, so data that ends early is refused before
    // the whole picture's memory is in use.
    raster = CheckedRaster(limits, width, height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = raster->PixelAddress(0, static_cast<int32_t>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::unique_ptr<Raster> ReadJpeg(const PhotoLimits& limits, FILE* file)
{
    std::unique_ptr<Raster> raster;
    long width = 0;
    long height = 0;
    std::string message;
    if (!DecodeJpeg(file, limits, raster, width, height, message)) {
        throw ToolError(limits.path + ": damaged JPEG (" + message + ")");
    }
    CheckSize(limits, width, height);
    return raster;
}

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

std::unique_ptr<Raster> ReadPhoto(const std::string& path, int64_t mostPixels)
{
    return ReadPhoto(PhotoFile(path), mostPixels);
}

std::unique_ptr<Raster> ReadPhoto(const PhotoFile& file, int64_t mostPixels)
{
    const PhotoLimits limits{file.Path(), mostPixels};
    FILE* stream = file.Stream();
    uint8_t signature[8] = {};
    const size_t got = std::fread(signature, 1, sizeof signature, stream);
    std::rewind(stream);
    if (got == sizeof signature && png_sig_cmp(signature, 0, sizeof signature) == 0) {
        return ReadPng(limits, stream, static_cast<uint64_t>(std::max<off_t>(file.Status().st_size, 0)));
    }
    if (got >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF) {
        return ReadJpeg(limits, stream);
    }
    throw ToolError(file.Path() + ": not a PNG or JPEG photo");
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
