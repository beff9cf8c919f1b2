#include "tools/photos/heif_photo.h"

#include "tools/common/tool_error.h"

#include <libheif/heif.h>
#include <memory>
#include <vector>

namespace {

struct HeifContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

void Check(const std::string& path, const heif_error& error)
{
    if (error.code != heif_error_Ok) {
        throw ToolError(path + ": not a readable HEIF photo (" + error.message + ")");
    }
}

// The EXIF block of the image, without the 4-byte offset HEIF puts first.
std::vector<uint8_t> ExifOf(heif_image_handle* handle)
{
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1) {
        return {};
    }
    std::vector<uint8_t> block(heif_image_handle_get_metadata_size(handle, id));
    if (block.size() < 4 || heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok) {
        return {};
    }
    const size_t skip = 4 + (static_cast<size_t>(block[0]) << 24 | static_cast<size_t>(block[1]) << 16 |
                             static_cast<size_t>(block[2]) << 8 | block[3]);
    if (skip >= block.size()) {
        return {};
    }
    return {block.begin() + static_cast<ptrdiff_t>(skip), block.end()};
}

}  // namespace

DecodedPhoto DecodeHeif(const PhotoLimits& limits, const uint8_t* data, size_t size)
{
    const std::string& path = limits.path;
    static const heif_error initialised = heif_init(nullptr);
    Check(path, initialised);
    const std::unique_ptr<heif_context, HeifContextFree> context(heif_context_alloc());
    heif_context_set_maximum_image_size_limit(context.get(), kLargestPhotoSide);
    Check(path, heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr));
    heif_image_handle* handleOut = nullptr;
    Check(path, heif_context_get_primary_image_handle(context.get(), &handleOut));
    const std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(handleOut);
    CheckPhotoSize(limits, heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
    if (!FileCanHoldPixels(size, heif_image_handle_get_width(handle.get()),
                           heif_image_handle_get_height(handle.get()))) {
        throw ToolError(path + ": damaged HEIF photo (" + std::to_string(size) + " bytes cannot hold " +
                        std::to_string(heif_image_handle_get_width(handle.get())) + " x " +
                        std::to_string(heif_image_handle_get_height(handle.get())) + " pixels)");
    }
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    heif_image* imageOut = nullptr;
    Check(path, heif_decode_image(handle.get(), &imageOut, heif_colorspace_RGB,
                                  alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr));
    const std::unique_ptr<heif_image, HeifImageRelease> image(imageOut);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (plane == nullptr) {
        throw ToolError(path + ": not a readable HEIF photo (no pixels decoded)");
    }
    DecodedPhoto decoded{PhotoRaster(limits, width, height), ExifOf(handle.get()), true};
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = plane + static_cast<ptrdiff_t>(y) * stride;
        uint8_t* target = decoded.picture->PixelAddress(0, y);
        for (int x = 0; x < width; ++x, source += channels, target += 3) {
            // Transparent pixels are laid over black.
            const int opacity = alpha ? source[3] : 255;
            target[0] = static_cast<uint8_t>((source[2] * opacity + 127) / 255);
            target[1] = static_cast<uint8_t>((source[1] * opacity + 127) / 255);
            target[2] = static_cast<uint8_t>((source[0] * opacity + 127) / 255);
        }
    }
    return decoded;
}
