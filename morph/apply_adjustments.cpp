/*
 * Builds the adjusted picture in working and leaves source as it was. The steps run in a fixed
 * order, each on the result of the one before: copy or mirror, sharpen or blur, rotate, then
 * colours. Settings other than mirror and rotation run from 0 to 10 with 5 as neutral, and are
 * clamped to that range first.
 */
#include "morph/apply_adjustments.h"

#include "morph/adjust_colours.h"
#include "morph/blur.h"
#include "morph/rotate.h"
#include "morph/sharpen.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies the source into the working picture flipped left to right.
void MirrorInto(Raster& working, const Raster& source)
{
    for (int32_t y = 0; y < source.height; ++y) {
        const uint8_t* from = source.PixelAddress(0, y);
        // Starts at the last pixel and walks back: in a row of 4, pixel 0 lands at 3. The two
        // rasters must be distinct, or the second half would read pixels already overwritten.
        uint8_t* to = working.PixelAddress(source.width - 1, y);
        for (int32_t x = 0; x < source.width; ++x, from += 3, to -= 3) {
            std::memcpy(to, from, 3);
        }
    }
}

int32_t Clamped(int32_t value)
{
    return std::clamp(value, 0, 10);
}

// 0..10 as -100..100, 5 as 0.
int32_t Percent(int32_t value)
{
    // For example 7 gives 40 and 2 gives -60.
    return value * 20 - 100;
}

}  // namespace

void ApplyAdjustments(Raster& working, const Raster& source, const ImageAdjustments& adjustments)
{
    if (adjustments.mirror != 0) {
        MirrorInto(working, source);
    } else {
        working.CopyPixels(source);
    }

    const int32_t sharpness = Clamped(adjustments.sharpness);
    // The distance from 5 is the strength: 8 sharpens by 3, 2 blurs by 3.
    if (sharpness > 5) {
        Sharpen(working, sharpness - 5);
    } else if (sharpness < 5) {
        Blur(working, 5 - sharpness);
    }

    if (adjustments.rotation != 0) {
        Rotate(working, adjustments.rotation);
    }

    const int32_t intensity = Clamped(adjustments.intensity);
    const int32_t brightness = Clamped(adjustments.brightness);
    const int32_t warmth = Clamped(adjustments.warmth);
    const int32_t saturation = Clamped(adjustments.saturation);
    if (intensity != 5 || brightness != 5 || warmth != 5 || saturation != 5) {
        AdjustColours(working, Percent(intensity), Percent(warmth), Percent(brightness), Percent(saturation));
    }
}

// Repeats the conditions under which ApplyAdjustments skips its steps, so a new setting has to be
// added in both places.
bool ChangesNothing(const ImageAdjustments& adjustments)
{
    return adjustments.mirror == 0 && adjustments.rotation == 0 && Clamped(adjustments.sharpness) == 5 &&
           Clamped(adjustments.intensity) == 5 && Clamped(adjustments.brightness) == 5 &&
           Clamped(adjustments.warmth) == 5 && Clamped(adjustments.saturation) == 5;
}
