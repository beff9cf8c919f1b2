/*
 * Encodes a raster as JPEG, PNG, HEIC or WebP files with an optional orientation and date, and
 * turns or mirrors rasters to match such a tag. The turns and mirrors share one pixel-by-pixel
 * remapping, and the stored forms for the tags are chains of them. Date and orientation travel as
 * one small TIFF block, built in memory and wrapped as each container wants; HEIC takes its
 * orientation through libheif instead. The writers store pixels as given, so a caller first turns
 * the picture with StoredForOrientation and passes the same number to the writer.
 */
#include "tests/tools/phone_photos.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <libheif/heif.h>
#include <png.h>
#include <webp/encode.h>
#include <webp/mux.h>

namespace {

using Mapping = void (*)(const Raster&, int32_t, int32_t, int32_t&, int32_t&);

// Works backwards: for each pixel of the result, `source` names the pixel of `picture` to copy, so
// no result pixel is left out or written twice. Width and height are the result's, and `source`
// must stay inside `picture` for all of them.
std::unique_ptr<Raster> Remapped(const Raster& picture, int32_t width, int32_t height, Mapping source)
{
    auto result = std::make_unique<Raster>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            int32_t sx = 0;
            int32_t sy = 0;
            source(picture, x, y, sx, sy);
            std::memcpy(result->PixelAddress(x, y), picture.PixelAddress(sx, sy), 3);
        }
    }
    return result;
}

void Put16(std::vector<uint8_t>& bytes, unsigned value)
{
    // High byte first, as the MM header in ExifTiff promises: 0x0112 becomes 01 12.
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

void Put32(std::vector<uint8_t>& bytes, unsigned value)
{
    Put16(bytes, value >> 16);
    Put16(bytes, value & 0xFFFF);
}

// TIFF data, big-endian: IFD0 with Orientation and a pointer to an EXIF IFD
// holding DateTimeOriginal.
std::vector<uint8_t> ExifTiff(int orientation, const std::string& dateTaken)
{
    // Offsets in the block count from this first byte, not from the start of the file that carries
    // it.
    std::vector<uint8_t> tiff = {'M', 'M', 0, 42};
    Put32(tiff, 8);
    const bool dated = !dateTaken.empty();
    Put16(tiff, dated ? 2 : 1);
    Put16(tiff, 0x0112);
    Put16(tiff, 3);
    Put32(tiff, 1);
    // A 16-bit value sits at the front of its 4-byte field, so the padding follows it: orientation
    // 6 gives 00 06 00 00.
    Put16(tiff, static_cast<unsigned>(orientation));
    Put16(tiff, 0);
    // Where the EXIF IFD starts when both entries are present: 8 header bytes, a 2-byte count, two
    // 12-byte entries and a 4-byte link make 38. Another entry in IFD0 has to change this sum and
    // the count above.
    const unsigned exifIfd = 8 + 2 + 2 * 12 + 4;
    if (dated) {
        Put16(tiff, 0x8769);
        Put16(tiff, 4);
        Put32(tiff, 1);
        Put32(tiff, exifIfd);
    }
    Put32(tiff, 0);
    if (dated) {
        Put16(tiff, 1);
        Put16(tiff, 0x9003);
        Put16(tiff, 2);
        // The text does not fit the 4-byte field, so the entry gives its length and its offset, 38
        // + 2 + 12 + 4 = 56. The length is fixed at 19 characters and the ending zero, so
        // dateTaken must have exactly 19.
        Put32(tiff, 20);
        Put32(tiff, exifIfd + 2 + 12 + 4);
        Put32(tiff, 0);
        tiff.insert(tiff.end(), dateTaken.begin(), dateTaken.end());
        tiff.push_back(0);
    }
    return tiff;
}

struct FileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Throws instead of returning null, so the writers use the result unchecked.
std::unique_ptr<FILE, FileClose> OpenForWriting(const std::string& path)
{
    std::unique_ptr<FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    return file;
}

void WriteJpegFile(const Raster& picture, const std::string& path, bool cmyk, const std::vector<uint8_t>& app1)
{
    const auto file = OpenForWriting(path);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    // Both fields must be set before jpeg_set_defaults, which chooses the file's colour space from
    // them and, for CMYK, turns on the Adobe marker.
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (!app1.empty()) {
        // libjpeg takes extra markers only between jpeg_start_compress and the first scanline.
        jpeg_write_marker(&info, JPEG_APP0 + 1, app1.data(), static_cast<unsigned>(app1.size()));
    }
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 4);
    while (info.next_scanline < info.image_height) {
        const uint8_t* bgr = picture.PixelAddress(0, static_cast<int32_t>(info.next_scanline));
        JSAMPROW rowPointer = const_cast<uint8_t*>(bgr);
        if (cmyk) {
            // Adobe's inverted samples: 255 minus the ink.
            for (int32_t x = 0; x < picture.width; ++x) {
                const int b = bgr[x * 3];
                const int g = bgr[x * 3 + 1];
                const int r = bgr[x * 3 + 2];
                // The largest channel becomes the black sample and the others are scaled up
                // against it, so sample * black / 255 gives the colour back, within rounding. For
                // r 200, g 100, b 50 the row gets 255, 127, 63, 200. The 1 keeps a black pixel
                // from dividing by zero; it is stored as 0, 0, 0, 1.
                const int most = std::max({r, g, b, 1});
                row[x * 4] = static_cast<uint8_t>(r * 255 / most);
                row[x * 4 + 1] = static_cast<uint8_t>(g * 255 / most);
                row[x * 4 + 2] = static_cast<uint8_t>(b * 255 / most);
                row[x * 4 + 3] = static_cast<uint8_t>(most);
            }
            rowPointer = row.data();
        }
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    // Flushes the last data, so it has to come before `file` closes at the end of the function.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

}  // namespace

std::unique_ptr<Raster> MirroredLeftRight(const Raster& picture)
{
    return Remapped(picture, picture.width, picture.height,
                    [](const Raster& p, int32_t x, int32_t y, int32_t& sx, int32_t& sy) {
                        // With a width of 4, x 0 reads column 3 and x 3 reads column 0.
                        sx = p.width - 1 - x;
                        sy = y;
                    });
}

std::unique_ptr<Raster> MirroredTopBottom(const Raster& picture)
{
    return Remapped(picture, picture.width, picture.height,
                    [](const Raster& p, int32_t x, int32_t y, int32_t& sx, int32_t& sy) {
                        sx = x;
                        sy = p.height - 1 - y;
                    });
}

std::unique_ptr<Raster> Transposed(const Raster& picture)
{
    return Remapped(picture, picture.height, picture.width,
                    [](const Raster&, int32_t x, int32_t y, int32_t& sx, int32_t& sy) {
                        sx = y;
                        sy = x;
                    });
}

std::unique_ptr<Raster> StoredForOrientation(const Raster& upright, int orientation)
{
    // Tags 5 to 8 begin with a transposition, which swaps width and height. 6 and 8 differ only in
    // the mirror after it, and exchanging them turns the picture upside down: 6 stores the scene's
    // top right corner first, 8 its bottom left.
    switch (orientation) {
        case 2:
            return MirroredLeftRight(upright);
        case 3:
            return MirroredTopBottom(*MirroredLeftRight(upright));
        case 4:
            return MirroredTopBottom(upright);
        case 5:
            return Transposed(upright);
        case 6:
            // Shown turned a quarter clockwise: stored a quarter anticlockwise.
            return MirroredTopBottom(*Transposed(upright));
        case 7:
            return MirroredTopBottom(*MirroredLeftRight(*Transposed(upright)));
        case 8:
            return MirroredLeftRight(*Transposed(upright));
        default:
            // 0 and 1 land here, as does any number outside 2 to 8, and give a plain copy.
            return std::make_unique<Raster>(upright);
    }
}

void WriteJpeg(const Raster& picture, const std::string& path, int orientation, const std::string& dateTaken)
{
    std::vector<uint8_t> app1;
    // A date alone still needs the block, which has an orientation entry in any case, so 0 is then
    // written as 1, upright. JPEG wants the six-byte prefix before the TIFF data; the other
    // writers pass that data bare.
    if (orientation != 0 || !dateTaken.empty()) {
        app1 = {'E', 'x', 'i', 'f', 0, 0};
        const std::vector<uint8_t> tiff = ExifTiff(orientation == 0 ? 1 : orientation, dateTaken);
        app1.insert(app1.end(), tiff.begin(), tiff.end());
    }
    WriteJpegFile(picture, path, false, app1);
}

void WriteCmykJpeg(const Raster& picture, const std::string& path)
{
    WriteJpegFile(picture, path, true, {});
}

void WriteTaggedPng(const Raster& picture, const std::string& path, int orientation, const std::string& dateTaken)
{
    const auto file = OpenForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<uint8_t> tiff;
    if (orientation != 0 || !dateTaken.empty()) {
        tiff = ExifTiff(orientation == 0 ? 1 : orientation, dateTaken);
        // Has to precede png_write_info, which writes the chunks that go before the pixels.
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(tiff.size()), tiff.data());
    }
    png_write_info(png, info);
    // Rasters hold blue first; libpng swaps the bytes of each row as it writes, while the header
    // keeps saying RGB.
    png_set_bgr(png);
    for (int32_t y = 0; y < picture.height; ++y) {
        png_write_row(png, picture.PixelAddress(0, y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

void WritePng16(const Raster& picture, const std::string& path)
{
    const auto file = OpenForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 16,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 6);
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* bgr = picture.PixelAddress(0, y);
        for (int32_t x = 0; x < picture.width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                // Big-endian 16-bit samples, v * 257 (v repeated in both bytes).
                const uint8_t v = bgr[x * 3 + 2 - channel];
                // 0x80 becomes 0x8080, so a reader that keeps just one of the bytes gets v back.
                row[x * 6 + channel * 2] = v;
                row[x * 6 + channel * 2 + 1] = v;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

void WriteHeic(const Raster& picture, const std::string& path, int orientation, const std::string& dateTaken)
{
    heif_init(nullptr);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    // The pointer stays null when libheif finds no HEVC encoder, which depends on its build and
    // plugins.
    if (encoder == nullptr) {
        throw std::runtime_error("libheif has no HEVC encoder");
    }
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* image = nullptr;
    heif_image_create(picture.width, picture.height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, picture.width, picture.height, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* bgr = picture.PixelAddress(0, y);
        for (int32_t x = 0; x < picture.width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                // libheif may pad its rows, so they lie `stride` bytes apart rather than width *
                // 3.
                plane[y * stride + x * 3 + channel] = bgr[x * 3 + 2 - channel];
            }
        }
    }
    heif_encoding_options* options = heif_encoding_options_alloc();
    // heif_orientation uses the EXIF numbers 1 to 8, so a cast is enough. 0 is not among them: an
    // upright picture is 1 here.
    options->image_orientation = static_cast<heif_orientation>(orientation);
    heif_image_handle* handle = nullptr;
    heif_error encoded = heif_context_encode_image(context, image, encoder, options, &handle);
    heif_encoding_options_free(options);
    if (encoded.code == heif_error_Ok && !dateTaken.empty()) {
        // HEIF's own rotation turns the picture; libheif sets the EXIF
        // orientation of what it writes to 1.
        const std::vector<uint8_t> tiff = ExifTiff(1, dateTaken);
        encoded = heif_context_add_exif_metadata(context, handle, tiff.data(), static_cast<int>(tiff.size()));
    }
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    // `encoded` holds the result of the encoding or, if that worked and there is a date, of adding
    // the EXIF block. A failure of either skips the write.
    if (encoded.code != heif_error_Ok || heif_context_write_to_file(context, path.c_str()).code != heif_error_Ok) {
        heif_context_free(context);
        throw std::runtime_error("cannot write " + path);
    }
    heif_context_free(context);
}

void WriteWebp(const Raster& picture, const std::string& path, int orientation, const std::string& dateTaken)
{
    // Top row first, as WebP stores it.
    std::vector<uint8_t> bgr(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; ++y) {
        std::memcpy(bgr.data() + static_cast<size_t>(y) * picture.width * 3, picture.PixelAddress(0, y),
                    static_cast<size_t>(picture.width) * 3);
    }
    uint8_t* encoded = nullptr;
    const size_t size = WebPEncodeBGR(bgr.data(), picture.width, picture.height, picture.width * 3, 90, &encoded);
    // Without a tag this is only a second view of `encoded`. With one, WebPMuxAssemble puts a
    // newly allocated file here, so WebPDataClear runs only when there is a mux; otherwise
    // WebPFree would free the same bytes again.
    WebPData assembled{encoded, size};
    WebPMux* mux = nullptr;
    if (orientation != 0 || !dateTaken.empty()) {
        const WebPData image{encoded, size};
        mux = WebPMuxNew();
        // The final 1 makes the mux copy the data, as it does for the EXIF chunk, whose TIFF
        // vector ends with this block.
        WebPMuxSetImage(mux, &image, 1);
        const std::vector<uint8_t> tiff = ExifTiff(orientation == 0 ? 1 : orientation, dateTaken);
        const WebPData exif{tiff.data(), tiff.size()};
        WebPMuxSetChunk(mux, "EXIF", &exif, 1);
        WebPMuxAssemble(mux, &assembled);
    }
    const auto file = OpenForWriting(path);
    std::fwrite(assembled.bytes, 1, assembled.size, file.get());
    if (mux != nullptr) {
        WebPDataClear(&assembled);
        WebPMuxDelete(mux);
    }
    WebPFree(encoded);
}
