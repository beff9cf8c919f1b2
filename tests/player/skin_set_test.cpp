/*
 * Checks the player's pictures against the pixel codes they are drawn with, so that artwork with a
 * wrong size, a stray colour or a shifted edge is caught. Loaded() fetches a skin and checks its
 * size, and At() reads a pixel. The tests scan a picture for codes it may not contain, then probe
 * single spots for its shape. Red 255 belongs to the transparent key; what the other values mean
 * depends on the kind of skin. The cursor and the program icon are read as argb pixels with alpha
 * in the top byte.
 */
#include "framework/cursor.h"
#include "framework/icon_file.h"
#include "framework/resources.h"
#include "player/panel_skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Held as int, so that a failed comparison prints numbers and not characters.
struct Pixel {
    int b, g, r;
};

Pixel At(const SkinImage& skin, int32_t x, int32_t y)
{
    const uint8_t* p = skin.PixelAt(x, y);
    return Pixel{p[0], p[1], p[2]};
}

// ASSERT cannot be used in a function that returns a value, so a failure here is recorded and the
// test goes on with whatever was loaded.
SkinImage Loaded(UINT resource, int32_t width, int32_t height)
{
    SkinImage skin;
    EXPECT_TRUE(skin.Load(resource)) << resource;
    EXPECT_EQ(skin.width, width) << resource;
    EXPECT_EQ(skin.height, height) << resource;
    return skin;
}

// Transparent pixels are pure red, so no other code claims them.
bool Transparent(Pixel p)
{
    return p.r == 255 && p.g == 0 && p.b == 0;
}

TEST(SkinSet, ButtonFrameIsAnOutlinedLitFaceWithItsShadowBelowAndRight)
{
    const SkinImage frame = Loaded(kButtonFrameSkin, 28, 28);
    // Ends the test if the load failed, before At() reads from an empty image.
    ASSERT_EQ(frame.width, 28);
    for (int32_t y = 0; y < 28; ++y) {
        for (int32_t x = 0; x < 28; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Pixel p = At(frame, x, y);
            // The order sorts the codes: red 255 is transparent, otherwise blue marks shadow, and
            // what remains is face or outline.
            if (p.r == 255) {
                ASSERT_TRUE(Transparent(p));
            } else if (p.b != 0) {
                // Shadow: offset by three pixels, outside the face, darkest next to it.
                ASSERT_EQ(p.g, 0);
                ASSERT_EQ(p.r, 0);
                ASSERT_TRUE(x >= 3 && y >= 3);
                ASSERT_TRUE(p.b == 127 || p.b == 174 || p.b == 220);
                const int bands[3] = {127, 174, 220};
                if (x >= 25 || y >= 25) {
                    // The larger coordinate tells the band: (26, 12) gives 26 - 25 = 1 and so 174.
                    // The condition keeps the index at 0 or more, and the last coordinate, 27,
                    // gives 2.
                    ASSERT_EQ(p.b, bands[std::max(x, y) - 25]);
                }
            } else {
                // Face, outline, or an outline pixel mixed into the background.
                ASSERT_TRUE(x <= 24 && y <= 24);
                ASSERT_TRUE(p.r == 0 || p.r == 128);
                if (p.r == 128 || x == 0 || y == 0 || x == 24 || y == 24) {
                    ASSERT_EQ(p.g, 77);
                }
                // Level 77 is let through here as well, because the rounded corners bring the
                // outline inwards, as at (1, 1).
                if (x > 0 && y > 0 && x < 24 && y < 24 && p.g != 77) {
                    ASSERT_GE(p.g, 100);
                    ASSERT_LE(p.g, 220);
                }
            }
        }
    }
    EXPECT_TRUE(Transparent(At(frame, 0, 0)));
    EXPECT_EQ(At(frame, 0, 12).g, 77);
    EXPECT_EQ(At(frame, 12, 24).g, 77);
    EXPECT_EQ(At(frame, 1, 1).r, 128);  // a rounded corner
    EXPECT_EQ(At(frame, 26, 12).b, 174);
    EXPECT_EQ(At(frame, 12, 27).b, 220);
    // Lit from above: about 209 at the top, 116 in the middle, 143 at the bottom.
    EXPECT_NEAR(At(frame, 12, 1).g, 209, 8);
    EXPECT_NEAR(At(frame, 12, 12).g, 116, 8);
    EXPECT_NEAR(At(frame, 12, 23).g, 143, 8);
}

TEST(SkinSet, KnobIsAPillWithTransparentCornersLightestAtTheTop)
{
    const SkinImage knob = Loaded(kKnobSkin, 20, 10);
    ASSERT_EQ(knob.width, 20);
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Pixel p = At(knob, x, y);
            if (p.r == 255) {
                ASSERT_TRUE(Transparent(p));
                continue;
            }
            // The knob has no shadow, so blue, which marks one in the button frame, must stay 0.
            ASSERT_EQ(p.b, 0);
            ASSERT_GE(p.g, 64);
            ASSERT_LE(p.g, 173);
            // Only the rounded ends mix with the background.
            if (p.r != 0) {
                ASSERT_TRUE(x < 5 || x > 14);
            }
        }
    }
    for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 9}, {19, 9}}) {
        EXPECT_TRUE(Transparent(At(knob, x, y)));
    }
    EXPECT_EQ(At(knob, 10, 0).r, 0);  // outline
    EXPECT_LE(At(knob, 10, 0).g, 110);
    EXPECT_GE(At(knob, 10, 9).g, 64);
    // Compares two rows inside the outline, so the fall of light is checked apart from the exact
    // levels.
    EXPECT_GT(At(knob, 10, 2).g, At(knob, 10, 7).g);
    EXPECT_GE(At(knob, 10, 1).g, 135);
    EXPECT_LE(At(knob, 10, 8).g, 173);
}

TEST(SkinSet, ViewFrameCornersContinueTheEdgesLevels)
{
    struct Case {
        UINT resource;
        // The top left corner joins two dark edges and stays at 128 or below, the bottom right one
        // two light edges and starts at 125. The other two join one of each and so span 25 to 225.
        int32_t lowest, highest;  // levels the corner may use
        // Counted within the corner: in the top left one, (9, 0) is where the top edge carries on
        // to the right.
        int32_t outerX, outerY;   // a pixel of its outer ring next to an edge, level 125
    };
    const Case cases[] = {
        {kViewFrameTopLeftSkin, 25, 128, 9, 0},
        {kViewFrameTopRightSkin, 25, 225, 0, 0},
        {kViewFrameBottomLeftSkin, 25, 225, 0, 0},
        {kViewFrameBottomRightSkin, 125, 225, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        const SkinImage corner = Loaded(c.resource, 10, 10);
        ASSERT_EQ(corner.width, 10);
        int32_t coded = 0;
        for (int32_t y = 0; y < 10; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                const Pixel p = At(corner, x, y);
                if (p.r == 255) {
                    ASSERT_TRUE(Transparent(p));
                    continue;
                }
                ++coded;
                ASSERT_EQ(p.r, 0);
                ASSERT_EQ(p.g, 0);
                ASSERT_GE(p.b, c.lowest);
                ASSERT_LE(p.b, c.highest);
            }
        }
        // Without a minimum a fully transparent picture would pass the loop above.
        EXPECT_GT(coded, 30);
        EXPECT_NEAR(At(corner, c.outerX, c.outerY).b, 125, 4);
    }
    // The rounded outside corner and the inside of the view stay untouched.
    SkinImage topLeft = Loaded(kViewFrameTopLeftSkin, 10, 10);
    EXPECT_TRUE(Transparent(At(topLeft, 0, 0)));
    EXPECT_TRUE(Transparent(At(topLeft, 9, 9)));
    // Five levels from outside in along the edge: 125 .. 25 at the top left.
    EXPECT_NEAR(At(topLeft, 9, 4).b, 25, 4);
    SkinImage bottomRight = Loaded(kViewFrameBottomRightSkin, 10, 10);
    // Here row 9 is the outermost, so row 5 is the fifth: 125 + 4 x 25 = 225.
    EXPECT_NEAR(At(bottomRight, 0, 5).b, 225, 4);
}

TEST(SkinSet, IconsUseOnlyTheirColoursAndTheRedKey)
{
    struct Case {
        UINT resource;
        // Whether grey 89 may appear beside the icon's own colour.
        bool rim;
        Pixel colour;
    };
    const Pixel white{255, 255, 255};
    const Case cases[] = {
        {kPlayIcon, true, white},      {kPauseIcon, true, white},           {kForwardIcon, true, white},
        {kBackIcon, true, white},      {kLoopIcon, false, white},           {kPingPongIcon, false, white},
        {kSoftwareIcon, false, white}, {kHardwareIcon, false, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        const SkinImage icon = Loaded(c.resource, 21, 21);
        ASSERT_EQ(icon.width, 21);
        int32_t shape = 0;
        int32_t rim = 0;
        for (int32_t y = 0; y < 21; ++y) {
            for (int32_t x = 0; x < 21; ++x) {
                const Pixel p = At(icon, x, y);
                if (Transparent(p)) {
                    continue;
                }
                if (p.b == c.colour.b && p.g == c.colour.g && p.r == c.colour.r) {
                    ++shape;
                } else {
                    // A smoothed edge fails here: the key is matched exactly, so a pixel blended
                    // with red would count as part of the picture.
                    ASSERT_TRUE(c.rim && p.b == 89 && p.g == 89 && p.r == 89) << x << "," << y;
                    ++rim;
                }
            }
        }
        EXPECT_GT(shape, 60);
        if (c.rim) {
            EXPECT_GT(rim, 20);
        }
    }
    // The acceleration icons show one figure.
    const SkinImage off = Loaded(kSoftwareIcon, 21, 21);
    const SkinImage on = Loaded(kHardwareIcon, 21, 21);
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            // Equal transparency everywhere means that switching between the two changes the
            // colour but not the outline.
            EXPECT_EQ(Transparent(At(off, x, y)), Transparent(At(on, x, y)));
        }
    }
}

TEST(SkinSet, HandCursorPointsWithItsIndexFingerTip)
{
    ResourceData file = FindResource(kHandCursor, ResourceKind::Cursor);
    IconObject image;
    POINT hot{};
    ASSERT_TRUE(ReadIconFile(file.data, file.size, &image, &hot));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(hot.x, 12);
    EXPECT_EQ(hot.y, 4);
    // The fingertip's outline is opaque black; above it nothing is drawn.
    EXPECT_EQ(image.argb[4 * 32 + 12], 0xFF000000u);
    EXPECT_EQ(image.argb[3 * 32 + 12] >> 24, 0u);
    EXPECT_NE(LoadCursorResource(kHandCursor), nullptr);
}

TEST(SkinSet, ProgramIconIsARoundedTile)
{
    HICON icon = LoadIconResource(kProgramIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 64);
    EXPECT_EQ(icon->height, 64);
    // The corner is clear because the tile is rounded, and the pixel at (32, 32), in the middle,
    // is opaque.
    EXPECT_EQ(icon->argb[0] >> 24, 0u);
    EXPECT_EQ(icon->argb[32 * 64 + 32] >> 24, 255u);
}

}  // namespace
