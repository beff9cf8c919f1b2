/*
 * Encodes a picture of three bytes a pixel as a PNG in memory, with libpng handing its output to
 * AppendBytes, which adds it to the string that PngBytes returns.
 */
#include "tools/editor/model/png_bytes.h"

#include "tools/common/tool_error.h"

#include <png.h>

#include <csetjmp>

namespace {

void AppendBytes(png_structp png, png_bytep bytes, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), size);
}

void NoFlush(png_structp)
{
}

}  // namespace

std::string PngBytes(const uint8_t* bits, int width, int height, int stride)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // An error in a later libpng call jumps back here with a value other than zero, so one branch
    // frees the structures for all failures. A null png leaves info null, and the jump buffer is
    // then not touched.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw ToolError("cannot make a PNG picture of " + std::to_string(width) + " x " + std::to_string(height));
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A picture on its way to a browser on this machine: stored without
    // compression, which costs more than the bytes cost to send.
    png_set_compression_level(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // The rows hold blue first, while PNG stores red first; libpng swaps them as it writes.
    png_set_bgr(png);
    // PNG starts with the top row and the bits with the bottom one. With a height of 3 and a
    // stride of 12, the rows are read at offsets 24, 12 and 0.
    for (int y = height - 1; y >= 0; --y) {
        png_write_row(png, bits + static_cast<ptrdiff_t>(y) * stride);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
