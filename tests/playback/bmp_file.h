#pragma once

#include "show/raster.h"

#include <memory>
#include <string>

// A raster kept as a 24-bit bottom-up BMP file: the file's rows are the
// raster's rows as stored.
bool WriteBmpFile(const std::string& path, const Raster& picture);
// Null when the file cannot be read or is not a 24-bit uncompressed BMP
// with bottom-up rows.
std::unique_ptr<Raster> ReadBmpFile(const std::string& path);
