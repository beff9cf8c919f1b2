#pragma once

#include <cstdint>
#include <cstring>

// A row of 32-bit pixels (blue, green, red, an unused byte) into a
// bitmap's three bytes a pixel, four pixels at a time as three 32-bit words.
inline void PackRow(const uint32_t* in, int32_t width, uint8_t* out)
{
    int32_t x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        const uint32_t words[3] = {in[x] | in[x + 1] << 24, in[x + 1] >> 8 | in[x + 2] << 16,
                                   in[x + 2] >> 16 | in[x + 3] << 8};
        std::memcpy(out, words, sizeof words);
    }
    for (; x < width; ++x, out += 3) {
        const uint32_t pixel = in[x];
        out[0] = static_cast<uint8_t>(pixel);
        out[1] = static_cast<uint8_t>(pixel >> 8);
        out[2] = static_cast<uint8_t>(pixel >> 16);
    }
}
