#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What showtool takes from a photo's EXIF block (read with libexif): how the
// picture is turned (Orientation 1..8; 1, upright, when absent or unknown)
// and when it was taken (DateTimeOriginal as "YYYY:MM:DD HH:MM:SS", empty
// when absent).
struct ExifFacts {
    int orientation = 1;
    std::string dateTaken;
};

// The facts of an EXIF block, TIFF data with or without "Exif\0\0" first.
// A damaged block gives what could be read of it.
ExifFacts ReadExifFacts(const std::vector<uint8_t>& block);
