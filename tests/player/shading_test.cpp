/*
 * Checks the shading of panel surfaces pixel by pixel: single pixels, lines, skins and the frame
 * around the view. Except for the clamping test, the tests paint on grey 200 and list the pixels
 * that should change, while ExpectGreys() holds the rest to 200, so a stray pixel fails too. Level
 * 0 gives black, 128 leaves a pixel as it is, and levels above that lighten it.
 */
#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using Spot = std::pair<int32_t, int32_t>;

// Every pixel of a grey-200 surface is either listed with its grey or still 200.
void ExpectGreys(const OffscreenSurface& surface, const std::map<Spot, uint8_t>& greys)
{
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            auto found = greys.find({x, y});
            const uint8_t v = found == greys.end() ? 200 : found->second;
            ASSERT_EQ(PixelOf(surface, x, y), (Bgr{v, v, v})) << x << "," << y;
        }
    }
}

TEST(ShadeLines, CoverBothEndsInEitherOrder)
{
    auto surface = UniformSurface(8, 6, Bgr{200, 200, 200});
    ShadeHLine(*surface, 5, 2, 1, 64);   // 200 -> 100
    ShadeVLine(*surface, 6, 4, 2, 192);  // 200 -> 228
    ShadePixel(*surface, 0, 5, 0);
    ExpectGreys(*surface, {{{2, 1}, 100},
                           {{3, 1}, 100},
                           {{4, 1}, 100},
                           {{5, 1}, 100},
                           {{6, 2}, 228},
                           {{6, 3}, 228},
                           {{6, 4}, 228},
                           {{0, 5}, 0}});
}

TEST(ShadePixel, ClampsEachChannel)
{
    auto surface = UniformSurface(1, 1, Bgr{0, 100, 255});
    // The level is past 255 on purpose: a channel has to stop at 255 and not wrap round.
    ShadePixel(*surface, 0, 0, 285);
    EXPECT_EQ(PixelOf(*surface, 0, 0), (Bgr{255, 255, 255}));
}

TEST(ShadeImage, UsesBlueAsLevelAndSkipsFullRed)
{
    // Red 255 is transparent whatever blue says; other reds do not matter.
    const SkinImage skin = MakeSkin(3, {{64, 0, 0}, {0, 0, 255}, {192, 9, 254}, {128, 0, 0}, {0, 77, 0}, {64, 0, 255}});
    auto surface = UniformSurface(6, 5, Bgr{200, 200, 200});
    ShadeImage(*surface, skin, 2, 1);
    // Skin pixel (0, 0) lands on (2, 1). Level 128 at (2, 2) changes nothing and so is not listed,
    // while (4, 1) is shaded in spite of its red of 254.
    ExpectGreys(*surface, {{{2, 1}, 100}, {{4, 1}, 228}, {{3, 2}, 0}});
}

// Corner skins that each shade one marked pixel with their own level; the
// rest of each is transparent.
PanelSkin MarkedCorners()
{
    auto corner = [](int32_t i, int32_t j, uint8_t level) {
        std::vector<Bgr> pixels(100, Bgr{0, 0, 255});
        // Rows are ten pixels long: (9, 0) is index 9 and (0, 9) is index 90.
        pixels[size_t(j) * 10 + i] = Bgr{level, 0, 0};
        return MakeSkin(10, pixels);
    };
    PanelSkin skin;
    skin.topLeft = corner(0, 0, 0);
    skin.topRight = corner(9, 0, 64);
    skin.bottomLeft = corner(0, 9, 192);
    skin.bottomRight = corner(9, 9, 128 + 64 + 32);
    return skin;
}

TEST(ViewFrame, DarkensTopAndLeftAndBrightensRightAndBottomByFiveLevels)
{
    // Outer edge from (2, 3) to (32, 29) inclusive.
    auto surface = UniformSurface(36, 33, Bgr{200, 200, 200});
    DrawViewFrame(*surface, MarkedCorners(), 2, 3, 30, 26);
    // Grey 200 shaded by levels 125, 100, 75, 50, 25 and 125, 150, 175, 200, 225.
    const uint8_t darker[5] = {195, 156, 117, 78, 39};
    const uint8_t lighter[5] = {195, 209, 220, 231, 242};
    std::map<Spot, uint8_t> greys;
    for (int32_t n = 0; n < 5; ++n) {
        // The edges fill the gap between the 10 x 10 corners: from 2 + 10 = 12 to 23 - 1 = 22
        // across, and from 13 to 19 down.
        for (int32_t x = 12; x <= 22; ++x) {
            greys[{x, 3 + n}] = darker[n];
            greys[{x, 29 - n}] = lighter[n];
        }
        for (int32_t y = 13; y <= 19; ++y) {
            greys[{2 + n, y}] = darker[n];
            greys[{32 - n, y}] = lighter[n];
        }
    }
    // Corners at (2, 3), (23, 3), (2, 20) and (23, 20): their marked pixels.
    greys[{2, 3}] = 0;
    greys[{32, 3}] = 100;
    greys[{2, 29}] = 228;
    // Level 128 + 64 + 32 = 224 in the bottom right corner.
    greys[{32, 29}] = 242;
    ExpectGreys(*surface, greys);
}

}  // namespace
