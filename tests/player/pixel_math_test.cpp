/*
 * Pins the integer arithmetic of the player's pixel helpers to exact results, rounding included,
 * and sweeps Shade over its whole input range for order and bounds.
 */
#include "player/pixel_math.h"
#include "base/win_types.h"

#include <gtest/gtest.h>

namespace {

TEST(Shading, DarkensBelowMiddleLevelAndBrightensAbove)
{
    struct Case {
        int32_t channel, level, shaded;
    };
    // The values fit a straight line from 0 to the channel up to level 128, then one from the
    // channel towards 256, fractions dropped: 200 at 192 is 200 + 56 * 64 / 128 = 228.
    const Case cases[] = {
        {200, 0, 0},     {200, 64, 100}, {200, 127, 198}, {200, 128, 200}, {200, 129, 200}, {200, 192, 228},
        {200, 256, 256}, {0, 255, 254},  {255, 255, 255}, {100, 200, 187}, {1, 1, 0},       {255, 285, 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shade(c.channel, c.level), c.shaded) << c.channel << " at " << c.level;
    }
}

TEST(Shading, OverAllLevelsStaysInRangeAndNeverReversesDirection)
{
    // Levels run a little above 255 where the knob lightens its skin.
    for (int32_t channel = 0; channel <= 255; ++channel) {
        int32_t previous = -1;
        for (int32_t level = 0; level <= 285; ++level) {
            const int32_t shaded = Shade(channel, level);
            SCOPED_TRACE(testing::Message() << channel << " at " << level);
            ASSERT_GE(shaded, previous);
            ASSERT_GE(shaded, 0);
            // The limit is 256, one more than a byte holds, and beyond level 256 none is checked,
            // so callers need ClampChannel before storing a result.
            if (level <= 256) {
                ASSERT_LE(shaded, 256);
            }
            // Level 128 meets this condition and the next, so there the channel must come back
            // unchanged.
            if (level <= 128) {
                ASSERT_LE(shaded, channel);
            }
            if (level >= 128) {
                ASSERT_GE(shaded, channel);
            }
            previous = shaded;
        }
        EXPECT_EQ(ClampChannel(Shade(channel, 256)), 255);
    }
}

TEST(Luminance, WeighsGreenMostAndBlueLeast)
{
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t blue[3] = {255, 0, 0};
    const uint8_t green[3] = {0, 255, 0};
    const uint8_t red[3] = {0, 0, 255};
    const uint8_t mixed[3] = {10, 200, 30};
    // The single colours below add up to 28 + 150 + 76 = 254, so white reaches 255 only if
    // rounding follows the sum.
    EXPECT_EQ(Luminance(white), 255);
    EXPECT_EQ(Luminance(blue), 28);
    EXPECT_EQ(Luminance(green), 150);
    EXPECT_EQ(Luminance(red), 76);
    EXPECT_EQ(Luminance(mixed), 128);
}

TEST(ColourValues, ChannelsFollowPixelByteOrder)
{
    // RGB keeps red in the lowest byte, while pixels start with blue, so channel 0 is the colour's
    // third byte.
    const uint32_t colour = RGB(0x11, 0x22, 0x33);
    EXPECT_EQ(ColourChannel(colour, 0), 0x33);
    EXPECT_EQ(ColourChannel(colour, 1), 0x22);
    EXPECT_EQ(ColourChannel(colour, 2), 0x11);
    EXPECT_EQ(ClampPercent(-5), 0);
    EXPECT_EQ(ClampPercent(57), 57);
    EXPECT_EQ(ClampPercent(2000000000), 100);
}

}  // namespace
