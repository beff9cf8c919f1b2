/*
 * Filters a raster in place with integer arithmetic that truncates at each division, so the order
 * of the operations is part of the result. Blur and sharpen read neighbours that the same pass has
 * already changed, which makes the scan order matter too. Rotation reads from a copy instead, and
 * the colour change looks at one pixel at a time. Three bytes per pixel are processed.
 */
#include "tests/morph/reference_filters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The pixels above and to the left are already blurred in this pass, those to the right and below
// are not. The outermost rows and columns keep their values, and more than 9 passes count as 9.
void ReferenceBlur(Raster& raster, int32_t passes)
{
    for (int32_t pass = 0; pass < std::min(passes, 9); ++pass) {
        for (int32_t y = 1; y < raster.height - 1; ++y) {
            for (int32_t x = 1; x < raster.width - 1; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    const int sum = raster.PixelAddress(x, y - 1)[ch] + raster.PixelAddress(x - 1, y)[ch] +
                                    raster.PixelAddress(x, y)[ch] + raster.PixelAddress(x + 1, y)[ch] +
                                    raster.PixelAddress(x, y + 1)[ch];
                    raster.PixelAddress(x, y)[ch] = static_cast<uint8_t>(sum / 5);
                }
            }
        }
    }
}

void ReferenceSharpen(Raster& raster, int32_t strength)
{
    // Strength 3 gives b = 9 / 2 = 4: the centre weighs 14, the eight neighbours -1 each, and the
    // divisor is 6. As 14 - 8 = 6, flat areas keep their value. The cap of 7 keeps the divisor at
    // 3 or more.
    const int b = std::min(3 * strength / 2, 7);
    for (int32_t y = 1; y < raster.height - 1; ++y) {
        for (int32_t x = 1; x < raster.width - 1; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                int sum = (18 - b) * raster.PixelAddress(x, y)[ch];
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx != 0 || dy != 0) {
                            sum -= raster.PixelAddress(x + dx, y + dy)[ch];
                        }
                    }
                }
                // Contrast can overshoot both ends of a byte: 255 among zeros gives 14 * 255 / 6 =
                // 595 at strength 3.
                raster.PixelAddress(x, y)[ch] = static_cast<uint8_t>(std::clamp(sum / (10 - b), 0, 255));
            }
        }
    }
}

void ReferenceRotate(Raster& raster, int32_t degrees)
{
    if (degrees == 0) {
        return;
    }
    const double theta = (360.0 - degrees) * 0.01745329252;
    // Sine and cosine are scaled by 65536 and truncated, so the pixel loop needs integers alone.
    const long long sn = static_cast<long long>(std::sin(theta) * 65536);
    const long long cs = static_cast<long long>(std::cos(theta) * 65536);
    const long long cx = raster.width / 2;
    const long long cy = raster.height / 2;
    const Raster copy(raster);
    for (int32_t y = 0; y < raster.height; ++y) {
        for (int32_t x = 0; x < raster.width; ++x) {
            // Works backwards from the target pixel to its source, so no target is left unfilled.
            // At 90 degrees sn is -65536 and cs is 0, so (cx, cy - 1) takes its colour from (cx -
            // 1, cy). Targets whose source lies outside become 255.
            const long long sx = ((x - cx) * cs - (y - cy) * sn) / 65536 + cx;
            const long long sy = ((x - cx) * sn + (y - cy) * cs) / 65536 + cy;
            uint8_t* out = raster.PixelAddress(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                out[ch] = sx >= 0 && sx < raster.width && sy >= 0 && sy < raster.height
                              ? copy.PixelAddress(static_cast<int32_t>(sx), static_cast<int32_t>(sy))[ch]
                              : 255;
            }
        }
    }
}

// The steps run in a fixed order: pS, pB, pI, pW. Values may leave the byte range in between and
// are clamped at the very end.
void ReferenceAdjustColours(Raster& raster, int32_t pI, int32_t pW, int32_t pB, int32_t pS)
{
    for (int32_t y = 0; y < raster.height; ++y) {
        for (int32_t x = 0; x < raster.width; ++x) {
            uint8_t* p = raster.PixelAddress(x, y);
            int b = p[0];
            int g = p[1];
            int r = p[2];
            // Taken from the original pixel and reused by the pI step, even if pS and pB have
            // changed the channels since.
            const int avg = (r + g + b) / 3;
            if (pS > 0) {
                const int lum = (59 * g + 30 * r + 11 * b) / 100;
                // k1 - 20 equals k2, so greys stay put. With pS = 10 and lum 100, a channel of 200
                // becomes (120 * 200 - 2000) / 100 = 220. pS must stay below 110, where k2 reaches
                // zero.
                const int k1 = 130 - pS;
                const int k2 = 110 - pS;
                r = (k1 * r - 20 * lum) / k2;
                g = (k1 * g - 20 * lum) / k2;
                b = (k1 * b - 20 * lum) / k2;
            } else if (pS < 0) {
                r = r - (r - avg) * std::abs(pS) / 100;
                g = g - (g - avg) * std::abs(pS) / 100;
                b = b - (b - avg) * std::abs(pS) / 100;
            }
            r += pB;
            g += pB;
            b += pB;
            if (pI > 0) {
                r = r + r * pI / 100;
                g = g + g * pI / 100;
                b = b + b * pI / 100;
            } else if (pI < 0) {
                r = r - (r - avg) * std::abs(pI) / 100;
                g = g - (g - avg) * std::abs(pI) / 100;
                b = b - (b - avg) * std::abs(pI) / 100;
            }
            if (pW != 0) {
                int k = std::abs(pW) / 5;
                // Keeps values from -4 to 4 from having no effect.
                if (k == 0) {
                    k = 1;
                }
                const float f = k * 0.02f;
                const int goalR = pW > 0 ? 255 : 25;
                const int goalG = pW > 0 ? 118 : 75;
                const int goalB = pW > 0 ? 0 : 250;
                auto shift = [f](int c, int goal) {
                    // The weight is 1 at 128 and falls to 0 at 0 and 255. For c = 64, goal 255 and
                    // f = 0.2 the shift is 191 * 0.5 * 0.2, truncated to 19.
                    const double w = c <= 128 ? c / 128.0 : (255 - c) / 128.0;
                    return c + static_cast<int>((goal - c) * w * f);
                };
                r = shift(r, goalR);
                g = shift(g, goalG);
                b = shift(b, goalB);
            }
            p[0] = static_cast<uint8_t>(std::clamp(b, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(r, 0, 255));
        }
    }
}
