#pragma once

#include "show/raster.h"

#include <memory>
#include <string>

// The largest picture side showtool reads from a photo.
inline constexpr int kLargestPhotoSide = 16384;

// Reads a PNG or JPEG photo (recognised by its first bytes) into a raster
// with true colours. Throws ToolError naming the file when it cannot.
std::unique_ptr<Raster> ReadPhoto(const std::string& path);

// How a PNG is compressed: Small with libpng's defaults; Fast with zlib's
// fastest level and one row filter, about ten times faster for files about
// a sixth larger.
enum class PngCompression { Small, Fast };

// Writes the raster as an 8-bit RGB PNG, top row first, whole or not at all
// (AtomicOutput). Throws ToolError.
void WritePng(const Raster& raster, const std::string& path, PngCompression compression = PngCompression::Small);
