/*
 * Owns the memory of 24-bit pictures and changes their size. Construction and resizing both go
 * through Allocate, which sets width, height and stride together with the buffer so that they
 * agree. The new pixels hold no defined values until CopyPixels, a resampler or the caller fills
 * them.
 */
#include "show/raster.h"

#include "show/raster_resample.h"

#include <cstring>
#include <utility>

Raster::Raster(int32_t width, int32_t height)
{
    Allocate(width, height);
}

Raster::Raster(const Raster& source)
{
    Allocate(source.width, source.height);
    CopyPixels(source);
}

Raster::~Raster() = default;

void Raster::Allocate(int32_t newWidth, int32_t newHeight)
{
    pixels.reset();
    width = newWidth;
    height = newHeight;
    stride = DibStride(newWidth, 24);
    pixels.reset(new uint8_t[(static_cast<size_t>(height) + 1) * static_cast<size_t>(stride)]);
}

void Raster::Swap(Raster& other)
{
    std::swap(name, other.name);
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(stride, other.stride);
    std::swap(pixels, other.pixels);
}

void Raster::CopyPixels(const Raster& source)
{
    std::memcpy(pixels.get(), source.pixels.get(), static_cast<size_t>(height) * stride);
}

void Raster::SwapRedBlue()
{
    for (int32_t i = 0; i < height; ++i) {
        uint8_t* p = StoredRow(i);
        for (int32_t j = 0; j < width; ++j, p += 3) {
            std::swap(p[0], p[2]);
        }
    }
}

void Raster::Resize(int32_t newWidth, int32_t newHeight)
{
    if ((newWidth == width && newHeight == height) || newWidth == 0 || newHeight == 0) {
        return;
    }
    // Allocate frees the current buffer and overwrites the size fields, so the old rows are moved
    // out and their width, height and stride recorded first. oldPixels keeps them alive until the
    // resampler returns.
    std::unique_ptr<uint8_t[]> oldPixels = std::move(pixels);
    const ResampleSource old{oldPixels.get(), width, height, stride};
    Allocate(newWidth, newHeight);
    if (newWidth < old.width && newHeight < old.height) {
        ShrinkByAreaAveraging(old, *this);
    } else {
        ResampleBilinear(old, *this);
    }
}
