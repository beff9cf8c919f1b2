#include "morph/adjust_colours.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Channel values that can reach the warmth step: saturation at most triples a
// channel or pulls it 2 x 255 below zero, brightness adds up to 100 either
// way and intensity at most doubles it.
constexpr int32_t kLowest = -1300;
constexpr int32_t kHighest = 1800;
constexpr size_t kTableSize = kHighest - kLowest + 1;

// The warmth shift and the final clamp of one channel, for every value that
// channel can have before them.
using FinishTable = std::array<uint8_t, kTableSize>;

FinishTable MakeFinishTable(int32_t warmth, int32_t goal)
{
    FinishTable table;
    int32_t k = std::abs(warmth) / 5;
    if (k == 0) {
        k = 1;
    }
    const float f = static_cast<float>(k) * 0.02f;
    for (int32_t c = kLowest; c <= kHighest; ++c) {
        int32_t value = c;
        if (warmth != 0) {
            // Mid-tones move most towards the goal colour, 0 and 255 not at all.
            const double weight = c <= 128 ? c / 128.0 : (255 - c) / 128.0;
            value += static_cast<int32_t>((goal - c) * weight * f);
        }
        table[c - kLowest] = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
    return table;
}

}  // namespace

void AdjustColours(Raster& raster, int32_t intensity, int32_t warmth, int32_t brightness, int32_t saturation)
{
    const int32_t pI = std::clamp(intensity, -100, 100);
    const int32_t pW = std::clamp(warmth, -100, 100);
    const int32_t pB = std::clamp(brightness, -100, 100);
    const int32_t pS = std::clamp(saturation, -100, 100);

    // Goals in byte order blue, green, red: orange when warmer, blue when cooler.
    const bool warmer = pW > 0;
    const FinishTable finishBlue = MakeFinishTable(pW, warmer ? 0 : 250);
    const FinishTable finishGreen = MakeFinishTable(pW, warmer ? 118 : 75);
    const FinishTable finishRed = MakeFinishTable(pW, warmer ? 255 : 25);
    const FinishTable* finish[3] = {&finishBlue, &finishGreen, &finishRed};

    // Saturation above 0 divides k1 x c - 20 x L by k2, read from a table of
    // every such quotient rather than divided per channel.
    const int32_t k1 = 130 - pS;
    const int32_t k2 = 110 - pS;
    const int32_t lowestNumerator = -20 * 255;
    std::vector<int16_t> saturated(pS > 0 ? static_cast<size_t>(k1 * 255 - lowestNumerator + 1) : 0);
    for (size_t n = 0; n < saturated.size(); ++n) {
        saturated[n] = static_cast<int16_t>((static_cast<int32_t>(n) + lowestNumerator) / k2);
    }
    const int16_t* saturatedValues = saturated.data();
    for (int32_t y = 0; y < raster.height; ++y) {
        uint8_t* p = raster.StoredRow(y);
        for (int32_t x = 0; x < raster.width; ++x, p += 3) {
            int32_t c[3] = {p[0], p[1], p[2]};
            const int32_t avg = (c[0] + c[1] + c[2]) / 3;
            if (pS > 0) {
                // Away from the luminance by k1 / k2.
                const int32_t luminance = (59 * c[1] + 30 * c[2] + 11 * c[0]) / 100;
                for (int32_t& v : c) {
                    v = saturatedValues[k1 * v - 20 * luminance - lowestNumerator];
                }
            } else if (pS < 0) {
                for (int32_t& v : c) {
                    v -= (v - avg) * -pS / 100;
                }
            }
            for (int32_t& v : c) {
                v += pB;
            }
            if (pI > 0) {
                for (int32_t& v : c) {
                    v += v * pI / 100;
                }
            } else if (pI < 0) {
                for (int32_t& v : c) {
                    v -= (v - avg) * -pI / 100;
                }
            }
            for (int ch = 0; ch < 3; ++ch) {
                p[ch] = (*finish[ch])[c[ch] - kLowest];
            }
        }
    }
}
