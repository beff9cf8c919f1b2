#pragma once

#include "show/raster.h"
#include "tools/common/output_folder.h"
#include "tools/photos/photo_file.h"

#include <cstdint>
#include <memory>
#include <string>

// The largest picture side showtool reads from a photo.
inline constexpr int kLargestPhotoSide = 16384;
// The most pixels a photo may have, unless a reader asks for fewer.
inline constexpr int64_t kMostPhotoPixels = int64_t{kLargestPhotoSide} * kLargestPhotoSide;

// Reads a PNG or JPEG photo (recognised by its first bytes) into a raster
// with true colours, opened once as a PhotoFile. The size the photo claims
// is checked before any of it is decoded: each side 1..kLargestPhotoSide
// and at most `mostPixels` pixels. Throws ToolError naming the file when it
// cannot.
std::unique_ptr<Raster> ReadPhoto(const std::string& path, int64_t mostPixels = kMostPhotoPixels);
std::unique_ptr<Raster> ReadPhoto(const PhotoFile& file, int64_t mostPixels = kMostPhotoPixels);

// How a PNG is compressed: Small with libpng's defaults; Fast with zlib's
// fastest level and one row filter, about ten times faster for files about
// a sixth larger.
enum class PngCompression { Small, Fast };

// Writes the raster as an 8-bit RGB PNG, top row first, whole or not at all
// (AtomicOutput). Throws ToolError.
void WritePng(const Raster& raster, const std::string& path, PngCompression compression = PngCompression::Small);
// The same for the file `name` in an output folder (AtomicOutput).
void WritePng(const Raster& raster, const OutputFolder& folder, const std::string& name,
              PngCompression compression = PngCompression::Small);
