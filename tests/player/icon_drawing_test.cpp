/*
 * Draws a small registered icon onto plain surfaces and compares single pixels with colours worked
 * out by hand. The tests cover the hot and disabled looks, the shift of a pressed icon, the blend
 * with what lies below, and resources that draw nothing.
 */
#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const Bgr kBelow{100, 100, 100};
constexpr UINT kTestIcon = 960;

// Key red, white, rim grey; a colour, and two reds one step off the key.
void RegisterTestIcon()
{
    // Several tests call this in one run, in whatever order; the bitmap is registered by the
    // first.
    static bool registered = false;
    if (registered) {
        return;
    }
    RegisterTestBitmap(kTestIcon, 3,
                       {{0, 0, 255},
                        {255, 255, 255},
                        {89, 89, 89},  //
                        {10, 200, 30},
                        {0, 1, 255},
                        {1, 0, 255}});
    registered = true;
}

TEST(Icon, DrawsItsOwnColoursAndLeavesOnlyPureRedOut)
{
    struct Case {
        std::string name;
        bool hot, enabled;
        Bgr white, grey, colour, offKeyGreen, offKeyBlue;
    };
    // Hot adds 50 to each channel and stops at 255: grey 89 becomes 139, white stays. Disabled
    // white goes to 192 and, mixed with 100, to 146. With both, the 50 comes after the mixing: 146
    // becomes 196, where adding it before would give less.
    const Case cases[] = {
        {"enabled", false, true, {255, 255, 255}, {89, 89, 89}, {10, 200, 30}, {0, 1, 255}, {1, 0, 255}},
        {"hot", true, true, {255, 255, 255}, {139, 139, 139}, {60, 250, 80}, {50, 51, 255}, {51, 50, 255}},
        // Grey halfway toward 128, then half see-through over grey 100.
        {"disabled", false, false, {146, 146, 146}, {104, 104, 104}, {114, 114, 114}, {101, 101, 101}, {101, 101, 101}},
        {"disabled and hot",
         true,
         false,
         {196, 196, 196},
         {154, 154, 154},
         {164, 164, 164},
         {151, 151, 151},
         {151, 151, 151}},
    };
    RegisterTestIcon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto surface = UniformSurface(5, 4, kBelow);
        DrawIcon(*surface, kTestIcon, 1, 1, 0, c.hot, c.enabled);
        // The key pixel in the icon's top left corner is left out and shows the surface, even when
        // the icon is hot.
        EXPECT_EQ(PixelOf(*surface, 1, 1), kBelow);
        EXPECT_EQ(PixelOf(*surface, 2, 1), c.white);
        EXPECT_EQ(PixelOf(*surface, 3, 1), c.grey);
        EXPECT_EQ(PixelOf(*surface, 1, 2), c.colour);
        EXPECT_EQ(PixelOf(*surface, 2, 2), c.offKeyGreen);
        EXPECT_EQ(PixelOf(*surface, 3, 2), c.offKeyBlue);
        // Just right of the icon, and below that a point above and left of it: neither may change.
        EXPECT_EQ(PixelOf(*surface, 4, 1), kBelow);
        EXPECT_EQ(PixelOf(*surface, 0, 0), kBelow);
    }
}

TEST(Icon, PressedOffsetMovesOneRightAndTwoDown)
{
    struct Case {
        int32_t offset, left, top;
    };
    // Offset 1 moves the icon one right and one down; offset 2 adds only another row.
    const Case cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 2, 3}};
    RegisterTestIcon();
    for (const Case& c : cases) {
        auto surface = UniformSurface(6, 6, kBelow);
        DrawIcon(*surface, kTestIcon, 1, 1, c.offset, false, true);
        // The icon's first pixel is the key and draws nothing, so its position is read from the
        // white pixel beside it and the coloured one beneath.
        EXPECT_EQ(PixelOf(*surface, c.left + 1, c.top), (Bgr{255, 255, 255})) << c.offset;
        EXPECT_EQ(PixelOf(*surface, c.left, c.top + 1), (Bgr{10, 200, 30})) << c.offset;
    }
}

TEST(Icon, DisabledBlendsWithWhatIsBelowIt)
{
    RegisterTestIcon();
    // Three different channel values show that each is mixed on its own. The surface has one row,
    // so the icon's second row falls off.
    auto surface = UniformSurface(3, 1, Bgr{0, 50, 200});
    DrawIcon(*surface, kTestIcon, 0, 0, 0, false, false);
    // White becomes grey 192, then half of it over (0, 50, 200).
    EXPECT_EQ(PixelOf(*surface, 1, 0), (Bgr{96, 121, 196}));
}

TEST(Icon, NoResourceOrAMissingOneDrawsNothing)
{
    // 0 stands for no resource, and 4711 is not registered here. Hot and disabled are both set, so
    // a shade or blend applied without a picture would show.
    for (UINT resource : {0u, 4711u}) {
        auto surface = UniformSurface(4, 4, kBelow);
        DrawIcon(*surface, resource, 0, 0, 0, true, false);
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                EXPECT_EQ(PixelOf(*surface, x, y), kBelow);
            }
        }
    }
}

}  // namespace
