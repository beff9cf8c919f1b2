/*
 * Checks text measuring and drawing on small black surfaces. The font's glyph widths aren't fixed
 * here: the checks compare measurements with each other, and the drawing check takes its right
 * limit from MeasureText.
 */
#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(MeasureText, AddsATenthOfTheSizeOrHalfOfItWhenBold)
{
    auto surface = UniformSurface(10, 10, Bgr{0, 0, 0});
    EXPECT_EQ(MeasureText(*surface, false, 12, ""), 1);
    EXPECT_EQ(MeasureText(*surface, true, 12, ""), 6);
    EXPECT_EQ(MeasureText(*surface, false, 30, ""), 3);
    const int32_t one = MeasureText(*surface, false, 12, "8");
    const int32_t three = MeasureText(*surface, false, 12, "888");
    EXPECT_GT(one, 1);
    // The extra width is added once per text, not per character, so it is taken off before the
    // digits are compared.
    EXPECT_EQ(three - 1, 3 * (one - 1));
    EXPECT_GT(MeasureText(*surface, true, 12, "888"), three);
}

TEST(DrawText, DrawsInItsColourOnTheTransparentBackgroundFromTheTopLeftCorner)
{
    auto surface = UniformSurface(60, 30, Bgr{0, 0, 0});
    DrawText(*surface, RGB(255, 0, 0), false, 12, 10, 5, "123");
    const int32_t width = MeasureText(*surface, false, 12, "123");
    int32_t drawn = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 60; ++x) {
            const Bgr p = PixelOf(*surface, x, y);
            // A pixel that is still black counts as background. The others may be any shade of
            // red, so softened glyph edges pass too.
            if (p == Bgr{0, 0, 0}) {
                continue;
            }
            ++drawn;
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[1], 0);
            EXPECT_GE(x, 10);
            EXPECT_LT(x, 10 + width);
            EXPECT_GE(y, 5);
            EXPECT_LT(y, 5 + 20);
        }
    }
    // Without this the test would pass on an empty surface.
    EXPECT_GT(drawn, 20);
}

}  // namespace
