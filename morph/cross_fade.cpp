/*
 * Turns a frame number into a blend opacity.
 */
#include "morph/cross_fade.h"

#include <algorithm>

float CrossFadeAlpha(int32_t fadeMargin, int32_t f, int32_t frames)
{
    const int32_t d = frames - 1;
    // The limit of 49 keeps e above 0. With 101 frames and margin 20, c is 20 and e 60, so frame
    // 50 gives 30 / 60.
    const int32_t margin = std::clamp(fadeMargin, 0, 49);
    const int32_t c = d * margin / 100;
    const int32_t e = d - 2 * c;
    int32_t numerator;
    if (f < c) {
        numerator = 0;
    } else if (f >= d - c) {
        numerator = e;
    } else {
        numerator = f - c;
    }
    const float reciprocal = 1.0f / static_cast<float>(e);
    return static_cast<float>(numerator) * reciprocal;
}
