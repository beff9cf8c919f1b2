#pragma once

#include <cstdint>
#include <string>

// A picture of blue-green-red rows, bottom row first, `stride` bytes apart,
// as the bytes of a PNG file, stored without compression for speed. Throws ToolError.
std::string PngBytes(const uint8_t* bits, int width, int height, int stride);
