/*
 * Turns a bottom-up BGR picture into PNG bytes in memory: the rows are packed top first without
 * padding, then libpng is called twice, once for the size and once for the data.
 */
#include "tools/editor/png_bytes.h"

#include "tools/tool_error.h"

#include <png.h>

#include <cstring>
#include <vector>

std::string PngBytes(const uint8_t* bits, int width, int height, int stride)
{
    // libpng counts a row's stride in samples: rows packed top first.
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> packed(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 is copied from source row 2.
        std::memcpy(packed.data() + row * static_cast<size_t>(y),
                    bits + static_cast<ptrdiff_t>(height - 1 - y) * stride, row);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGR;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    std::string bytes;
    // A null buffer makes libpng report only the size needed.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, packed.data(), 0, nullptr)) {
        bytes.resize(size);
    }
    if (bytes.empty() || !png_image_write_to_memory(&image, bytes.data(), &size, 0, packed.data(), 0, nullptr)) {
        throw ToolError(std::string("cannot make a PNG picture: ") + image.message);
    }
    // The second call sets the size actually written.
    bytes.resize(size);
    return bytes;
}
