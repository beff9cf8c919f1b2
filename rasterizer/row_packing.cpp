#include "rasterizer/row_packing.h"

#include <immintrin.h>

#include <cstring>

void PackRow(const uint32_t* in, int32_t width, uint8_t* out)
{
    int32_t x = 0;
    // Each word stored on its own: the stores then need no reading back.
    for (; x + 4 <= width; x += 4, out += 12) {
        const uint32_t first = in[x] | in[x + 1] << 24;
        const uint32_t second = in[x + 1] >> 8 | in[x + 2] << 16;
        const uint32_t third = in[x + 2] >> 16 | in[x + 3] << 8;
        std::memcpy(out, &first, sizeof first);
        std::memcpy(out + 4, &second, sizeof second);
        std::memcpy(out + 8, &third, sizeof third);
    }
    for (; x < width; ++x, out += 3) {
        const uint32_t pixel = in[x];
        out[0] = static_cast<uint8_t>(pixel);
        out[1] = static_cast<uint8_t>(pixel >> 8);
        out[2] = static_cast<uint8_t>(pixel >> 16);
    }
}

#pragma GCC push_options
#pragma GCC target("ssse3")
void PackRowSsse3(const uint32_t* in, int32_t width, uint8_t* out)
{
    // Four pixels' twelve bytes to the front of 16; the other four bytes
    // written are the next pixels' place, so the last two pixels are left
    // for the plain packing.
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int32_t x = 0;
    for (; x + 6 <= width; x += 4, out += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
    }
    PackRow(in + x, width - x, out);
}
#pragma GCC pop_options

RowPacking ChosenRowPacking()
{
    static const RowPacking chosen = __builtin_cpu_supports("ssse3") ? PackRowSsse3 : PackRow;
    return chosen;
}
