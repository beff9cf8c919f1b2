#include "bench/morph/png_picture.h"

#include <png.h>

#include <cstring>
#include <vector>

std::unique_ptr<Raster> LoadPng(const char* path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        return nullptr;
    }
    image.format = PNG_FORMAT_BGR;
    auto raster = std::make_unique<Raster>(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
    // A negative row stride makes libpng write the top row last, as a raster stores it.
    if (!png_image_finish_read(&image, nullptr, raster->PixelAddress(0, raster->height - 1), -raster->stride,
                               nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return raster;
}
