#pragma once

#include "show/raster.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The largest picture side showtool reads from a photo.
inline constexpr int kLargestPhotoSide = 16384;
// The most pixels a photo may have, unless a reader asks for fewer.
inline constexpr int64_t kMostPhotoPixels = int64_t{kLargestPhotoSide} * kLargestPhotoSide;

// What a photo's reading may decode, and the photo's name for messages.
struct PhotoLimits {
    const std::string& path;
    int64_t mostPixels;
};

// A photo as its decoder gives it: the pixels, the photo's EXIF block (TIFF
// data, with or without "Exif\0\0" before it) when it has one, and whether
// the decoder has already turned the picture upright (HEIF's own rotation and
// mirror), so that the EXIF orientation no longer applies.
struct DecodedPhoto {
    std::unique_ptr<Raster> picture;
    std::vector<uint8_t> exif;
    bool upright = false;
};

// Refuses a picture size outside 1..kLargestPhotoSide on either side, or of
// more than the limits' pixels, naming the file. Throws ToolError.
void CheckPhotoSize(const PhotoLimits& limits, long width, long height);

// A raster of a size CheckPhotoSize accepts, its memory not yet touched.
std::unique_ptr<Raster> PhotoRaster(const PhotoLimits& limits, long width, long height);

// Whether a compressed file of this many bytes can plausibly hold a picture
// of this size: at most as many pixels as deflate at its largest ratio gives
// at one bit a pixel. Keeps a small file from taking a huge picture's memory.
bool FileCanHoldPixels(uint64_t fileBytes, uint64_t width, uint64_t height);

// Turns the rows of a raster decoded top row first into the raster's own
// bottom-up order.
void FlipRows(Raster& raster);
