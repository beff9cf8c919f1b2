#include "tools/photos/decoded_photo.h"

#include "tools/common/tool_error.h"

#include <algorithm>

void CheckPhotoSize(const std::string& path, long width, long height)
{
    if (width < 1 || height < 1 || width > kLargestPhotoSide || height > kLargestPhotoSide) {
        throw ToolError(path + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels; each side must be 1.." + std::to_string(kLargestPhotoSide));
    }
}

std::unique_ptr<Raster> PhotoRaster(const std::string& path, long width, long height)
{
    CheckPhotoSize(path, width, height);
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
