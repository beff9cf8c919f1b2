#pragma once

#include "show/raster.h"

#include <memory>

// Reads a PNG file into a raster (blue-green-red, rows bottom-up); empty when
// the file cannot be read.
std::unique_ptr<Raster> LoadPng(const char* path);
