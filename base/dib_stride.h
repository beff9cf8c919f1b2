#pragma once

#include <cstdint>

// Bytes per row of a device-independent bitmap: padded to a multiple of 4.
// Worked out in 64 bits, so no width overflows on the way.
constexpr int32_t DibStride(int32_t width, int32_t bitCount)
{
    return int32_t(((int64_t(width) * bitCount + 31) / 8) & ~int64_t(3));
}
