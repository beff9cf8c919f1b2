#pragma once

#include "show/raster.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The largest picture side showtool reads from a photo.
inline constexpr int kLargestPhotoSide = 16384;

// A photo as its decoder gives it: the pixels, the photo's EXIF block (TIFF
// data, with or without "Exif\0\0" before it) when it has one, and whether
// the decoder has already turned the picture upright (HEIF's own rotation and
// mirror), so that the EXIF orientation no longer applies.
struct DecodedPhoto {
    std::unique_ptr<Raster> picture;
    std::vector<uint8_t> exif;
    bool upright = false;
};

// Refuses a picture size outside 1..kLargestPhotoSide on either side, naming
// the file. Throws ToolError.
void CheckPhotoSize(const std::string& path, long width, long height);

// A raster of a size CheckPhotoSize accepts, its memory not yet touched.
std::unique_ptr<Raster> PhotoRaster(const std::string& path, long width, long height);

// Whether a compressed file of this many bytes can plausibly hold a picture
// of this size: at most as many pixels as deflate at its largest ratio gives
// at one bit a pixel. Keeps a small file from taking a huge picture's memory.
bool FileCanHoldPixels(uint64_t fileBytes, uint64_t width, uint64_t height);

// Turns the rows of a raster decoded top row first into the raster's own
// bottom-up order.
void FlipRows(Raster& raster);
