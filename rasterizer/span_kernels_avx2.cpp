#include "rasterizer/span_kernels_by_target.h"

#include <immintrin.h>

#include <cstring>

#pragma GCC push_options
#pragma GCC target("avx2")
#include "rasterizer/vector_texels.h"

namespace {

// AVX2's own mixing, in 16-bit lanes: four pixels' channels to a register
// (blue, green, red, the unused byte), a texel and its right neighbour
// fetched as one 64-bit pair. A mix a + (b - a) w / 256 rounded is one
// rounding high multiply (w scaled by 128) and an add, the same sum
// FilterTexel makes; the blends are BlendTexel's in 16 bits.

// Channels of four pixels, or of eight as two registers.
struct Channels {
    __m256i low;   // pixels 0-3
    __m256i high;  // pixels 4-7
};

inline __attribute__((always_inline)) __m256i Vector(Uints value)
{
    return reinterpret_cast<__m256i>(value);
}

inline __attribute__((always_inline)) __m128i Pair(const uint32_t* texels, int32_t index)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + index));
}

// The pairs at four indices as the left texels' channels and the right
// ones', pixels in order.
inline __attribute__((always_inline)) void Pairs(const uint32_t* texels, const int32_t* index, __m256i& left,
                                                 __m256i& right)
{
    const __m256i evenPixels = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(Pair(texels, index[0]), Pair(texels, index[2])));
    const __m256i oddPixels = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(Pair(texels, index[1]), Pair(texels, index[3])));
    left = _mm256_unpacklo_epi64(evenPixels, oddPixels);
    right = _mm256_unpackhi_epi64(evenPixels, oddPixels);
}

// a + (b - a) w / 256, rounded; w given as w * 128 in every channel's lane.
inline __attribute__((always_inline)) __m256i Lerp(__m256i a, __m256i b, __m256i scaledWeight)
{
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), scaledWeight));
}

// A weight of each of four pixels, times 128, in each of its four lanes.
inline __attribute__((always_inline)) __m256i LaneWeights(__m256i pairedWeights, int first)
{
    return _mm256_permutevar8x32_epi32(pairedWeights, _mm256_setr_epi32(first, first, first + 1, first + 1, first + 2,
                                                                        first + 2, first + 3, first + 3));
}

inline __attribute__((always_inline)) __m256i MixFour(const Filter& filter, const int32_t* index, __m256i fu,
                                                      __m256i fv)
{
    __m256i t00, t10, t01, t11;
    Pairs(filter.texels, index, t00, t10);
    Pairs(filter.texels + filter.stride, index, t01, t11);
    return Lerp(Lerp(t00, t10, fu), Lerp(t01, t11, fu), fv);
}

inline __attribute__((always_inline)) Channels MixChannels(const Filter& filter, const TexelQuads& quads)
{
    alignas(32) int32_t index[kLanes];
    std::memcpy(index, &quads.index, sizeof index);
    const __m256i fu = Vector(quads.fu << 7 | quads.fu << 23);
    const __m256i fv = Vector(quads.fv << 7 | quads.fv << 23);
    return {MixFour(filter, index, LaneWeights(fu, 0), LaneWeights(fv, 0)),
            MixFour(filter, index + 4, LaneWeights(fu, 4), LaneWeights(fv, 4))};
}

inline __attribute__((always_inline)) Uints Packed(const Channels& channels)
{
    // The pack leaves pixels in the order 0 1 4 5 2 3 6 7.
    return reinterpret_cast<Uints>(_mm256_permute4x64_epi64(_mm256_packus_epi16(channels.low, channels.high), 0xD8));
}

inline __attribute__((always_inline)) Channels Unpacked(Uints pixels)
{
    const __m256i p = Vector(pixels);
    return {_mm256_cvtepu8_epi16(_mm256_castsi256_si128(p)), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(p, 1))};
}

// (x + x / 256 + 1/2) / 256 in 16-bit lanes, for x up to 255 * 255.
inline __attribute__((always_inline)) __m256i Scale255(__m256i x)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), _mm256_set1_epi16(128)), 8);
}

inline __attribute__((always_inline)) __m256i BlendFour(__m256i texel, __m256i pixel, __m256i alpha, __m256i rest)
{
    return _mm256_add_epi16(Scale255(_mm256_mullo_epi16(texel, alpha)), Scale255(_mm256_mullo_epi16(pixel, rest)));
}

// Texels over pixels at opacity alpha of 255. The unused byte comes out 0
// as BlendTexel leaves it: the texels' is 0, and the pixels' weighs nothing.
inline __attribute__((always_inline)) Uints Blend(const Channels& texels, const Channels& pixels, uint32_t alpha)
{
    const __m256i a = _mm256_set1_epi64x(static_cast<int64_t>(alpha * 0x0000000100010001ull));
    const __m256i rest = _mm256_set1_epi64x(static_cast<int64_t>((255 - alpha) * 0x0000000100010001ull));
    return Packed({BlendFour(texels.low, pixels.low, a, rest), BlendFour(texels.high, pixels.high, a, rest)});
}

}  // namespace

#include "rasterizer/vector_channel_mixing.h"
#include "rasterizer/vector_span_kernels.h"
#pragma GCC pop_options

const SpanKernels& Avx2SpanKernels()
{
    static const SpanKernels kernels{FillSpanVector, BlendSpanVector, CrossFadeSpanVector};
    return kernels;
}
