#pragma once

#include "show/raster.h"

#include <memory>
#include <string>

// Photo files as phones and the web save them, written from a raster, for
// the tests of reading them.

// The picture mirrored left to right, top to bottom, or along its main
// diagonal (rows become columns).
std::unique_ptr<Raster> MirroredLeftRight(const Raster& picture);
std::unique_ptr<Raster> MirroredTopBottom(const Raster& picture);
std::unique_ptr<Raster> Transposed(const Raster& picture);

// What a camera stores for a scene that looks like `upright` when it tags
// the file with EXIF Orientation `orientation` (1..8).
std::unique_ptr<Raster> StoredForOrientation(const Raster& upright, int orientation);

// A JPEG (quality 95) with an EXIF block giving the orientation (0: no EXIF
// block) and, when not empty, DateTimeOriginal ("YYYY:MM:DD HH:MM:SS").
void WriteJpeg(const Raster& picture, const std::string& path, int orientation = 0, const std::string& dateTaken = "");

// A CMYK JPEG as Adobe's programs write it (inverted samples, Adobe marker).
void WriteCmykJpeg(const Raster& picture, const std::string& path);

// A PNG with an eXIf chunk giving the orientation (0: none) and
// DateTimeOriginal when `dateTaken` is not empty.
void WriteTaggedPng(const Raster& picture, const std::string& path, int orientation = 0,
                    const std::string& dateTaken = "");

// A PNG with 16 bits a channel and no gamma information.
void WritePng16(const Raster& picture, const std::string& path);

// A HEIC photo (HEVC through libheif), stored with HEIF's rotation and mirror
// for the EXIF-style orientation given, and an EXIF block with
// DateTimeOriginal when `dateTaken` is not empty.
void WriteHeic(const Raster& picture, const std::string& path, int orientation = 1, const std::string& dateTaken = "");

// A lossy WebP photo, with an EXIF chunk giving the orientation (0: none)
// and DateTimeOriginal when `dateTaken` is not empty.
void WriteWebp(const Raster& picture, const std::string& path, int orientation = 0, const std::string& dateTaken = "");
