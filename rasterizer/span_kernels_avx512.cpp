#include "rasterizer/span_kernels_by_target.h"

#include <immintrin.h>

#include <cstring>

#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl")
#include "rasterizer/vector_texels.h"

namespace {

// AVX-512's own mixing: the AVX2 kernels' sums, in 16-bit lanes, with the
// channels of all eight pixels (blue, green, red, the unused byte) in one
// register; a texel and its right neighbour fetched as one 64-bit pair.

inline __attribute__((always_inline)) __m256i Vector(Uints value)
{
    return reinterpret_cast<__m256i>(value);
}

inline __attribute__((always_inline)) __m128i TwoPairs(const uint32_t* texels, int32_t first, int32_t second)
{
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + first));
    int64_t high;
    std::memcpy(&high, texels + second, sizeof high);
    return _mm_insert_epi64(low, high, 1);
}

// The pairs at the eight indices as the left texels' channels and the right
// ones', pixels in order.
inline __attribute__((always_inline)) void Pairs(const uint32_t* texels, const int32_t* index, __m512i& left,
                                                 __m512i& right)
{
    const auto four = [texels, index](int from) {
        const __m256i bytes =
            _mm256_inserti128_si256(_mm256_castsi128_si256(TwoPairs(texels, index[from], index[from + 2])),
                                    TwoPairs(texels, index[from + 4], index[from + 6]), 1);
        return _mm512_cvtepu8_epi16(bytes);
    };
    const __m512i evenPixels = four(0);  // pixels 0, 2, 4, 6
    const __m512i oddPixels = four(1);   // pixels 1, 3, 5, 7
    left = _mm512_unpacklo_epi64(evenPixels, oddPixels);
    right = _mm512_unpackhi_epi64(evenPixels, oddPixels);
}

// a + (b - a) w / 256, rounded; w given as w * 128 in every channel's lane.
inline __attribute__((always_inline)) __m512i Lerp(__m512i a, __m512i b, __m512i scaledWeight)
{
    return _mm512_add_epi16(a, _mm512_mulhrs_epi16(_mm512_sub_epi16(b, a), scaledWeight));
}

// A weight of each of eight pixels, times 128, in each of its four lanes:
// the low word of pixel p's 32-bit lane into words 4p to 4p + 3.
inline __attribute__((always_inline)) __m512i LaneWeights(Uints weights)
{
    const __m512i words = _mm512_set_epi16(14, 14, 14, 14, 12, 12, 12, 12, 10, 10, 10, 10, 8, 8, 8, 8, 6, 6, 6, 6, 4, 4,
                                           4, 4, 2, 2, 2, 2, 0, 0, 0, 0);
    return _mm512_permutexvar_epi16(words, _mm512_zextsi256_si512(Vector(weights << 7)));
}

inline __attribute__((always_inline)) __m512i MixChannels(const Filter& filter, const TexelQuads& quads)
{
    alignas(32) int32_t index[kLanes];
    std::memcpy(index, &quads.index, sizeof index);
    __m512i t00, t10, t01, t11;
    Pairs(filter.texels, index, t00, t10);
    Pairs(filter.texels + filter.stride, index, t01, t11);
    const __m512i fu = LaneWeights(quads.fu);
    return Lerp(Lerp(t00, t10, fu), Lerp(t01, t11, fu), LaneWeights(quads.fv));
}

inline __attribute__((always_inline)) Uints Packed(__m512i channels)
{
    return reinterpret_cast<Uints>(_mm512_cvtepi16_epi8(channels));
}

inline __attribute__((always_inline)) __m512i Unpacked(Uints pixels)
{
    return _mm512_cvtepu8_epi16(Vector(pixels));
}

// (x + x / 256 + 1/2) / 256 in 16-bit lanes, for x up to 255 * 255.
inline __attribute__((always_inline)) __m512i Scale255(__m512i x)
{
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, _mm512_srli_epi16(x, 8)), _mm512_set1_epi16(128)), 8);
}

// Texels over pixels at opacity alpha of 255. The unused byte comes out 0
// as BlendTexel leaves it: the texels' is 0, and the pixels' weighs nothing.
inline __attribute__((always_inline)) Uints Blend(__m512i texels, __m512i pixels, uint32_t alpha)
{
    const __m512i a = _mm512_set1_epi64(static_cast<int64_t>(alpha * 0x0000000100010001ull));
    const __m512i rest = _mm512_set1_epi64(static_cast<int64_t>((255 - alpha) * 0x0000000100010001ull));
    const __m512i blended =
        _mm512_add_epi16(Scale255(_mm512_mullo_epi16(texels, a)), Scale255(_mm512_mullo_epi16(pixels, rest)));
    return Packed(blended);
}

}  // namespace

#include "rasterizer/vector_channel_mixing.h"
#include "rasterizer/vector_span_kernels.h"
#pragma GCC pop_options

const SpanKernels& Avx512SpanKernels()
{
    static const SpanKernels kernels{FillSpanVector, BlendSpanVector, CrossFadeSpanVector};
    return kernels;
}
