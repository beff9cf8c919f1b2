#include "tools/photos/decoded_photo.h"

#include "tools/common/tool_error.h"

#include <algorithm>

void CheckPhotoSize(const PhotoLimits& limits, long width, long height)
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

std::unique_ptr<Raster> PhotoRaster(const PhotoLimits& limits, long width, long height)
{
    CheckPhotoSize(limits, width, height);
    return std::make_unique<Raster>(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

// A deflate stream grows at most this many times when inflated.
constexpr uint64_t kLargestDeflateRatio = 1032;

bool FileCanHoldPixels(uint64_t fileBytes, uint64_t width, uint64_t height)
{
    const uint64_t leastRowBytes = 1 + (width + 7) / 8;
    return leastRowBytes * height <= (fileBytes + 1) * kLargestDeflateRatio;
}

void FlipRows(Raster& raster)
{
    const size_t rowBytes = static_cast<size_t>(raster.width) * 3;
    for (int32_t low = 0, high = raster.height - 1; low < high; ++low, --high) {
        std::swap_ranges(raster.StoredRow(low), raster.StoredRow(low) + rowBytes, raster.StoredRow(high));
    }
}
