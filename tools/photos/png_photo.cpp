#include "tools/photos/png_photo.h"

#include "tools/common/tool_error.h"

#include <png.h>
#include <memory>

namespace {

// Frees libpng's state and closes its file however reading ends.
struct PngImageFree {
    void operator()(png_image* image) const { png_image_free(image); }
};

}  // namespace

DecodedPhoto DecodePng(const PhotoLimits& limits, FILE* file, uint64_t fileBytes)
{
    const std::string& path = limits.path;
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
    DecodedPhoto decoded{PhotoRaster(limits, image.width, image.height), {}};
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
