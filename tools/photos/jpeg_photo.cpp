#include "tools/photos/jpeg_photo.h"

#include "tools/common/tool_error.h"

#include <csetjmp>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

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

constexpr uint8_t kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};

// The EXIF block of the first APP1 marker that holds one.
void KeepExif(const jpeg_decompress_struct& info, std::vector<uint8_t>& exif)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length > sizeof kExifSignature &&
            std::memcmp(marker->data, kExifSignature, sizeof kExifSignature) == 0) {
            exif.assign(marker->data, marker->data + marker->data_length);
            return;
        }
    }
}

// One row of CMYK samples as blue-green-red. `inverted` samples (Adobe's)
// are 255 minus the ink, so they multiply directly.
void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, int32_t width, bool inverted)
{
    for (int32_t x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int flip = inverted ? 0 : 255;
        const int c = cmyk[0] ^ flip;
        const int m = cmyk[1] ^ flip;
        const int y = cmyk[2] ^ flip;
        const int k = cmyk[3] ^ flip;
        bgr[0] = static_cast<uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<uint8_t>((c * k + 127) / 255);
    }
}

// Decodes the data into `decoded`; returns false with the decoder's message
// when the data is not a usable JPEG, and leaves the picture empty with the
// size the data claims when that size is too large to decode. `cmykRow` is
// the caller's so that no object with a destructor lives between setjmp
// and longjmp here.
bool DecodeJpegData(FILE* file, const PhotoLimits& limits, DecodedPhoto& decoded, std::vector<uint8_t>& cmykRow,
                    long& width, long& height, std::string& message)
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
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    KeepExif(info, decoded.exif);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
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
    decoded.picture = PhotoRaster(limits, width, height);
    if (cmyk) {
        cmykRow.resize(static_cast<size_t>(width) * 4);
    }
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<int32_t>(info.output_scanline);
        JSAMPROW row = cmyk ? cmykRow.data() : decoded.picture->PixelAddress(0, y);
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) {
            CmykRowToBgr(cmykRow.data(), decoded.picture->PixelAddress(0, y), decoded.picture->width,
                         info.saw_Adobe_marker != 0);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

DecodedPhoto DecodeJpeg(const PhotoLimits& limits, FILE* file)
{
    DecodedPhoto decoded;
    std::vector<uint8_t> cmykRow;
    long width = 0;
    long height = 0;
    std::string message;
    if (!DecodeJpegData(file, limits, decoded, cmykRow, width, height, message)) {
        throw ToolError(limits.path + ": damaged JPEG (" + message + ")");
    }
    CheckPhotoSize(limits, width, height);
    return decoded;
}
