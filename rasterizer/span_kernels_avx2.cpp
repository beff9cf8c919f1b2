#include "rasterizer/span_kernels_by_target.h"

#include <immintrin.h>

#include <cstring>

#pragma GCC push_options
#pragma GCC target("avx2")
#include "rasterizer/vector_texels.h"

namespace {

// AVX2's own mixing: a texel and its right neighbour fetched as one 64-bit
// pair, their channels side by side in 16 bits, mixed by one multiply-add
// with the horizontal weights; then rows and cross-fade in exact integers,
// the same sums FilterTexel and BlendTexel make.

inline __attribute__((always_inline)) __m256i Vector(Uints value)
{
    return reinterpret_cast<__m256i>(value);
}

inline __attribute__((always_inline)) __m256i Broadcast(__m256i perPixel, int pair)
{
    return _mm256_permutevar8x32_epi32(perPixel, _mm256_setr_epi32(2 * pair, 2 * pair, 2 * pair, 2 * pair, 2 * pair + 1,
                                                                   2 * pair + 1, 2 * pair + 1, 2 * pair + 1));
}

// The pairs at four indices, channels reordered to blue, blue', green,
// green', red, red', zero, zero for each. Loaded one by one: faster than
// AVX2's gather on processors whose gather is slow, and no slower elsewhere.
inline __attribute__((always_inline)) __m256i Pairs(const uint32_t* texels, const int32_t* index)
{
    const auto load = [texels](int32_t i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + i)); };
    const __m128i low = _mm_unpacklo_epi64(load(index[0]), load(index[1]));
    const __m128i high = _mm_unpacklo_epi64(load(index[2]), load(index[3]));
    const __m256i pairs = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7,
                                           8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_shuffle_epi8(pairs, order);
}

// Two pixels' rows: the channel sums c0 (4096 - fu) + c1 fu.
inline __attribute__((always_inline)) __m256i RowSums(__m128i twoPairs, __m256i weights)
{
    return _mm256_madd_epi16(_mm256_cvtepu8_epi16(twoPairs), weights);
}

inline __attribute__((always_inline)) Uints MixTexels(const Filter& filter, const TexelQuads& quads)
{
    alignas(32) int32_t index[kLanes];
    std::memcpy(index, &quads.index, sizeof index);
    const uint32_t* upper = filter.texels + filter.stride;
    // Pixels 0-3 and 4-7, the bottom row and the upper one.
    const __m256i bottomLow = Pairs(filter.texels, index);
    const __m256i bottomHigh = Pairs(filter.texels, index + 4);
    const __m256i topLow = Pairs(upper, index);
    const __m256i topHigh = Pairs(upper, index + 4);
    const __m256i horizontal = Vector((4096 - quads.fu) | quads.fu << 16);
    const __m256i gv = Vector(4096 - quads.fv);
    const __m256i fv = Vector(quads.fv);
    const __m256i half = _mm256_set1_epi32(1 << 23);
    __m256i mixed[4];
    for (int pair = 0; pair < 4; ++pair) {
        const __m256i& bottom = pair < 2 ? bottomLow : bottomHigh;
        const __m256i& top = pair < 2 ? topLow : topHigh;
        const __m128i bottomTwo = pair % 2 == 0 ? _mm256_castsi256_si128(bottom) : _mm256_extracti128_si256(bottom, 1);
        const __m128i topTwo = pair % 2 == 0 ? _mm256_castsi256_si128(top) : _mm256_extracti128_si256(top, 1);
        const __m256i weights = Broadcast(horizontal, pair);
        const __m256i lower = _mm256_mullo_epi32(RowSums(bottomTwo, weights), Broadcast(gv, pair));
        const __m256i higher = _mm256_mullo_epi32(RowSums(topTwo, weights), Broadcast(fv, pair));
        mixed[pair] = _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(lower, higher), half), 24);
    }
    // Channels back into bytes: the packs leave pixels in the order 0 2 4 6 1 3 5 7.
    const __m256i words = _mm256_packus_epi32(mixed[0], mixed[1]);
    const __m256i moreWords = _mm256_packus_epi32(mixed[2], mixed[3]);
    const __m256i bytes = _mm256_packus_epi16(words, moreWords);
    return reinterpret_cast<Uints>(_mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
}

// x / 255 rounded to nearest in 16-bit lanes, exact for x up to 255 * 255.
inline __attribute__((always_inline)) __m256i Scale255(__m256i x)
{
    const __m256i rounded = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(rounded, _mm256_srli_epi16(rounded, 8)), 8);
}

// Sixteen channels (four pixels) of texel and pixel, blended.
inline __attribute__((always_inline)) __m256i BlendChannels(__m128i texel, __m128i pixel, __m256i alpha, __m256i rest)
{
    const __m256i t = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(texel), alpha);
    const __m256i p = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(pixel), rest);
    return _mm256_add_epi16(Scale255(t), Scale255(p));
}

inline __attribute__((always_inline)) Uints BlendTexels(Uints texel, Uints pixel, uint32_t alpha)
{
    const __m256i t = Vector(texel);
    const __m256i p = Vector(pixel);
    const __m256i a = _mm256_set1_epi16(static_cast<int16_t>(alpha));
    const __m256i rest = _mm256_set1_epi16(static_cast<int16_t>(255 - alpha));
    const __m256i low = BlendChannels(_mm256_castsi256_si128(t), _mm256_castsi256_si128(p), a, rest);
    const __m256i high = BlendChannels(_mm256_extracti128_si256(t, 1), _mm256_extracti128_si256(p, 1), a, rest);
    // The texels' unused byte is 0 and stays 0 only where the pixel's is:
    // clear it as BlendTexel leaves it.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
    return reinterpret_cast<Uints>(_mm256_and_si256(packed, _mm256_set1_epi32(0x00FFFFFF)));
}

}  // namespace

#include "rasterizer/vector_span_kernels.h"
#pragma GCC pop_options

const SpanKernels& Avx2SpanKernels()
{
    static const SpanKernels kernels{FillSpanVector, BlendSpanVector, CrossFadeSpanVector};
    return kernels;
}
