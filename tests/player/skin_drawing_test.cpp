/*
 * Checks how button frames and the knob are composed from a coded skin, a tint and a background.
 * The tables list, for each state, the pixels that are painted, and ExpectPixels() demands that
 * the others keep their old colour. In these skins green is the level of the face and red the
 * share of background mixed in, with 255 for transparent; in the button frame blue is the shadow.
 * Colours are written blue, green, red.
 */
#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using Spot = std::pair<int32_t, int32_t>;

// Differs from kBackground, so that a pixel left alone can be told from one painted with pure
// background.
const Bgr kUntouched{9, 9, 9};
const Bgr kBackground{40, 80, 120};
// RGB() takes red first and Bgr has blue first, so the pure tint appears as {50, 100, 200} in the
// tables.
const COLORREF kTint = RGB(200, 100, 50);

// Every pixel is either listed or untouched.
void ExpectPixels(const OffscreenSurface& surface, const std::map<Spot, Bgr>& expected, const std::string& name)
{
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            auto found = expected.find({x, y});
            // A failed ASSERT leaves just this helper, so the remaining cases of the calling loop
            // still run.
            ASSERT_EQ(PixelOf(surface, x, y), found == expected.end() ? kUntouched : found->second)
                << name << " at " << x << "," << y;
        }
    }
}

// A button frame skin of every code: transparent, faces at levels 128, 64,
// 200 and 0, an edge pixel, a shadow pixel.
SkinImage CodedFrame()
{
    return MakeSkin(4, {{0, 0, 255},
                        {0, 128, 0},
                        {0, 64, 0},
                        {0, 128, 128},  //
                        {127, 0, 0},
                        {0, 200, 0},
                        {0, 0, 0},
                        {0, 0, 255}});
}

TEST(ButtonFrame, TintsShadesAndCastsItsShadowOverTheBackground)
{
    struct Case {
        std::string name;
        int32_t transparency;
        bool on, hot;
        std::map<Spot, Bgr> expected;
    };
    // For blue, 40 x 127 / 255 = 19.9 is cut to 19. The tint has no part in it, so the cases that
    // are not pressed share this value.
    const Bgr shadow{19, 39, 59};  // background x 127 / 255
    // The face is tint and background mixed by transparency, then shaded. At 50, blue is (50 + 40)
    // / 2 = 45, and level 64 halves it to 22. Hot adds {5, 10, 5} and pressed {20, 30, 20}; both
    // together add up, and a sum stops at 255, as 231 + 25 does. Red 128 comes last and mixes in
    // about half of the background: (45 + 40) / 2 = 42.
    const Case cases[] = {
        {"pure button colour",
         0,
         false,
         false,
         {{{1, 0}, {50, 100, 200}},
          {{2, 0}, {25, 50, 100}},
          {{3, 0}, {45, 90, 160}},
          {{0, 1}, shadow},
          {{1, 1}, {165, 187, 231}},
          {{2, 1}, {0, 0, 0}}}},
        {"pure background",
         100,
         false,
         false,
         {{{1, 0}, kBackground},
          {{2, 0}, {20, 40, 60}},
          {{3, 0}, kBackground},
          {{0, 1}, shadow},
          {{1, 1}, {161, 179, 196}},
          {{2, 1}, {0, 0, 0}}}},
        {"half and half",
         50,
         false,
         false,
         {{{1, 0}, {45, 90, 160}},
          {{2, 0}, {22, 45, 80}},
          {{3, 0}, {42, 85, 140}},
          {{0, 1}, shadow},
          {{1, 1}, {163, 183, 214}},
          {{2, 1}, {0, 0, 0}}}},
        {"hot",
         0,
         false,
         true,
         {{{1, 0}, {55, 110, 205}},
          {{2, 0}, {30, 60, 105}},
          {{3, 0}, {47, 95, 162}},
          {{0, 1}, shadow},
          {{1, 1}, {170, 197, 236}},
          {{2, 1}, {5, 10, 5}}}},
        {"pressed: moved by (1, 2), no shadow, lighter",
         0,
         true,
         false,
         {{{2, 2}, {70, 130, 220}},
          {{3, 2}, {45, 80, 120}},
          {{4, 2}, {55, 105, 170}},
          {{2, 3}, {185, 217, 251}},
          {{3, 3}, {20, 30, 20}}}},
        {"pressed and hot",
         0,
         true,
         true,
         {{{2, 2}, {75, 140, 225}},
          {{3, 2}, {50, 90, 125}},
          {{4, 2}, {57, 110, 172}},
          {{2, 3}, {190, 227, 255}},
          {{3, 3}, {25, 40, 25}}}},
        {"pressed over pure background",
         100,
         true,
         false,
         {{{2, 2}, {60, 110, 140}},
          {{3, 2}, {40, 70, 80}},
          {{4, 2}, {50, 95, 130}},
          {{2, 3}, {181, 209, 216}},
          {{3, 3}, {20, 30, 20}}}},
        // A hostile show's transparency is kept to 0 .. 100.
        {"transparency above 100",
         1000000,
         false,
         false,
         {{{1, 0}, kBackground},
          {{2, 0}, {20, 40, 60}},
          {{3, 0}, kBackground},
          {{0, 1}, shadow},
          {{1, 1}, {161, 179, 196}},
          {{2, 1}, {0, 0, 0}}}},
        {"transparency below 0",
         -1000000,
         false,
         false,
         {{{1, 0}, {50, 100, 200}},
          {{2, 0}, {25, 50, 100}},
          {{3, 0}, {45, 90, 160}},
          {{0, 1}, shadow},
          {{1, 1}, {165, 187, 231}},
          {{2, 1}, {0, 0, 0}}}},
    };
    const SkinImage frame = CodedFrame();
    // The 4 x 2 frame moved by (1, 2) ends at (4, 3), so the pressed cases still fit into 6 x 5
    // pixels.
    auto background = UniformSurface(6, 5, kBackground);
    for (const Case& c : cases) {
        // A new surface for each case, since pixels left by the one before would count as painted.
        auto surface = UniformSurface(6, 5, kUntouched);
        DrawButtonFrame(*surface, *background, frame, SkinTint{kTint, c.transparency}, 0, 0, c.on, c.hot);
        ExpectPixels(*surface, c.expected, c.name);
    }
}

TEST(ButtonFrame, BlendsWithTheBackgroundNotWithWhatIsDrawn)
{
    // Drawing twice gives the same picture: nothing accumulates.
    const SkinImage frame = CodedFrame();
    auto background = UniformSurface(6, 5, kBackground);
    auto once = UniformSurface(6, 5, kUntouched);
    auto twice = UniformSurface(6, 5, kUntouched);
    DrawButtonFrame(*once, *background, frame, SkinTint{kTint, 50}, 0, 0, false, true);
    DrawButtonFrame(*twice, *background, frame, SkinTint{kTint, 50}, 0, 0, false, true);
    // At transparency 50 a frame that mixed with its own surface would take in the first drawing,
    // and the two pictures would differ.
    DrawButtonFrame(*twice, *background, frame, SkinTint{kTint, 50}, 0, 0, false, true);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(PixelOf(*once, x, y), PixelOf(*twice, x, y));
        }
    }
}

TEST(Knob, MixesItsEdgeWithTheBackgroundAndLightensWhenDraggedOrHot)
{
    struct Case {
        std::string name;
        int32_t transparency;
        bool dragging, hot;
        std::map<Spot, Bgr> expected;
    };
    // The values fit a level raised by 10 for dragging, 20 for hot and 30 for both. At level 100,
    // blue is 50 x 110 / 128 = 42, then 50 x 120 / 128 = 46; 130 is past 128 and lightens it to
    // 53. Red 51 mixes in a fifth of the background: 50 x 0.8 + 40 x 0.2 = 48. Over pure
    // background the level still counts: 40 x 100 / 128 = 31.
    const Case cases[] = {
        {"plain",
         0,
         false,
         false,
         {{{1, 0}, {50, 100, 200}}, {{2, 0}, {48, 96, 184}}, {{3, 0}, {42, 84, 136}}, {{4, 0}, {39, 78, 156}}}},
        {"dragging",
         0,
         true,
         false,
         {{{1, 0}, {66, 112, 204}}, {{2, 0}, {60, 105, 187}}, {{3, 0}, {45, 86, 136}}, {{4, 0}, {42, 85, 171}}}},
        {"hot",
         0,
         false,
         true,
         {{{1, 0}, {82, 124, 208}}, {{2, 0}, {73, 115, 190}}, {{3, 0}, {48, 88, 137}}, {{4, 0}, {46, 93, 187}}}},
        {"dragging and hot",
         0,
         true,
         true,
         {{{1, 0}, {98, 136, 213}}, {{2, 0}, {86, 124, 194}}, {{3, 0}, {51, 91, 138}}, {{4, 0}, {53, 102, 200}}}},
        {"pure background",
         100,
         false,
         false,
         {{{1, 0}, kBackground}, {{2, 0}, kBackground}, {{3, 0}, kBackground}, {{4, 0}, {31, 62, 93}}}},
    };
    // Transparent, level 128, mixed by 51 / 255 and 204 / 255, level 100.
    const SkinImage knob = MakeSkin(5, {{0, 0, 255}, {0, 128, 0}, {0, 128, 51}, {0, 128, 204}, {0, 100, 0}});
    // One row is enough, as the knob is not moved in any state.
    auto background = UniformSurface(5, 1, kBackground);
    for (const Case& c : cases) {
        auto surface = UniformSurface(5, 1, kUntouched);
        DrawKnob(*surface, *background, knob, SkinTint{kTint, c.transparency}, 0, 0, c.dragging, c.hot);
        ExpectPixels(*surface, c.expected, c.name);
    }
}

}  // namespace
