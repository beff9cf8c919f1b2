/*
 * Checks that the panel's drawing functions stay within their surfaces. Each primitive is drawn
 * twice with the same call, once across the edge of a small surface and once on a large one where
 * it fits whole, and the small surface must match its section of the large one. The other tests
 * cover a background smaller than the target, and block and whole-surface copies, whose expected
 * pixels are worked out from the source coordinates.
 */
#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kClipTestIcon = 961;

// A skin that uses every code of the button frame and the knob somewhere.
SkinImage EveryCode(int32_t width, int32_t height)
{
    const Bgr codes[] = {{0, 0, 255}, {0, 150, 0}, {90, 0, 0}, {0, 60, 128}, {0, 210, 40}};
    std::vector<Bgr> pixels;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            // The index runs 0, 2, 4, 1, 3 along the first row and the next row starts at 3, so
            // any five neighbours in a row hold all five codes.
            pixels.push_back(codes[(i * 7 + j * 3) % 5]);
        }
    }
    return MakeSkin(width, pixels);
}

// One drawing function with its arguments fixed except for the target, the background and the top
// left position. The extent is used to choose positions that cut the drawing at an edge.
struct Primitive {
    std::string name;
    int32_t width, height;  // extent of what it draws
    std::function<void(OffscreenSurface&, const OffscreenSurface&, int32_t, int32_t)> draw;
};

std::vector<Primitive> Primitives()
{
    // Static, because the lambdas use these skins without capturing them and run after this
    // function has returned. The tint is a local and is therefore captured by value.
    static const SkinImage frame = EveryCode(28, 28);
    static const SkinImage knob = EveryCode(20, 10);
    static PanelSkin corners;
    corners.topLeft = EveryCode(10, 10);
    corners.topRight = EveryCode(10, 10);
    corners.bottomLeft = EveryCode(10, 10);
    corners.bottomRight = EveryCode(10, 10);
    std::vector<Bgr> icon;
    for (int32_t k = 0; k < 21 * 21; ++k) {
        // Every third pixel is the red that icons leave out, so the icon has gaps through which
        // the surface shows.
        icon.push_back(k % 3 ? Bgr{uint8_t(k), 200, 40} : Bgr{0, 0, 255});
    }
    RegisterTestBitmap(kClipTestIcon, 21, icon);
    const SkinTint tint{RGB(180, 120, 60), 40};
    // Extents cover all that a call may touch: the icon of 21 x 21 moves one right and two down at
    // offset 2, which gives 22 x 23, and a line from x to x + 39 includes both ends and is 40
    // wide.
    return {
        {"ShadePixel", 1, 1, [](auto& s, auto&, int32_t x, int32_t y) { ShadePixel(s, x, y, 30); }},
        {"ShadeHLine", 40, 1, [](auto& s, auto&, int32_t x, int32_t y) { ShadeHLine(s, x + 39, x, y, 200); }},
        {"ShadeVLine", 1, 40, [](auto& s, auto&, int32_t x, int32_t y) { ShadeVLine(s, x, y, y + 39, 60); }},
        {"ShadeImage", 28, 28, [](auto& s, auto&, int32_t x, int32_t y) { ShadeImage(s, frame, x, y); }},
        {"DrawViewFrame", 31, 26,
         [](auto& s, auto&, int32_t x, int32_t y) { DrawViewFrame(s, corners, x, y, 30, 25); }},
        {"DrawButtonFrame", 29, 30,
         [tint](auto& s, auto& b, int32_t x, int32_t y) { DrawButtonFrame(s, b, frame, tint, x, y, false, true); }},
        {"DrawButtonFrame pressed", 29, 30,
         [tint](auto& s, auto& b, int32_t x, int32_t y) { DrawButtonFrame(s, b, frame, tint, x, y, true, false); }},
        {"DrawKnob", 20, 10,
         [tint](auto& s, auto& b, int32_t x, int32_t y) { DrawKnob(s, b, knob, tint, x, y, true, true); }},
        {"DrawIcon", 22, 23,
         [](auto& s, auto&, int32_t x, int32_t y) { DrawIcon(s, kClipTestIcon, x, y, 2, true, false); }},
        {"CopyRect", 15, 12, [](auto& s, auto& b, int32_t x, int32_t y) { CopyRect(s, x, y, 15, 12, b, x, y); }},
        {"DrawText", 30, 16,
         [](auto& s, auto&, int32_t x, int32_t y) { DrawText(s, RGB(255, 255, 0), true, 14, x, y, "W8g"); }},
    };
}

// Drawn across any edge of a small surface, a primitive changes exactly the
// part of the surface that it changes on a large one, and nothing outside.
TEST(Clipping, EveryPrimitiveDrawsOnlyWhatFallsOnItsSurface)
{
    constexpr int32_t kWidth = 12;
    constexpr int32_t kHeight = 10;
    // Wide enough that nothing is cut on the large surface: a 40 pixel line at -45 starts at 15
    // there, and one at 17 ends at 116 of 132 columns.
    constexpr int32_t kMargin = 60;
    for (const Primitive& p : Primitives()) {
        // The first four cut the drawing about in half at each edge. The next two leave only its
        // last or its first corner on the surface, the two after them miss it by five columns, and
        // the last cuts a little off the top left.
        const int32_t positions[][2] = {
            {-p.width / 2, 3},
            {kWidth - p.width / 2, 3},
            {3, -p.height / 2},
            {3, kHeight - p.height / 2},
            {-p.width + 1, -p.height + 1},
            {kWidth - 1, kHeight - 1},
            {-p.width - 5, 2},
            {kWidth + 5, 2},
            {-2, -3},
        };
        for (const auto& at : positions) {
            SCOPED_TRACE(testing::Message() << p.name << " at " << at[0] << "," << at[1]);
            // The margins shift the pattern, so that before drawing pixel (x, y) here equals (x +
            // 60, y + 60) on the large surface. Without that, untouched pixels would differ too.
            auto small = PatternSurface(kWidth, kHeight, 1, kMargin, kMargin);
            auto smallBackground = PatternSurface(kWidth, kHeight, 2, kMargin, kMargin);
            auto large = PatternSurface(kWidth + 2 * kMargin, kHeight + 2 * kMargin, 1);
            auto largeBackground = PatternSurface(kWidth + 2 * kMargin, kHeight + 2 * kMargin, 2);
            p.draw(*small, *smallBackground, at[0], at[1]);
            p.draw(*large, *largeBackground, at[0] + kMargin, at[1] + kMargin);
            for (int32_t y = 0; y < kHeight; ++y) {
                for (int32_t x = 0; x < kWidth; ++x) {
                    ASSERT_EQ(PixelOf(*small, x, y), PixelOf(*large, x + kMargin, y + kMargin)) << x << "," << y;
                }
            }
        }
    }
}

// A 28 x 28 frame over a 10 x 10 background: where there is no background to blend with, the
// surface keeps its pixels. The part inside is not compared.
TEST(Clipping, ASmallerBackgroundLimitsTheBlends)
{
    const SkinImage frame = EveryCode(28, 28);
    auto surface = PatternSurface(30, 30, 1);
    auto expected = PatternSurface(30, 30, 1);
    auto background = PatternSurface(10, 10, 2);
    DrawButtonFrame(*surface, *background, frame, SkinTint{0, 0}, 0, 0, false, false);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            if (x >= 10 || y >= 10) {
                ASSERT_EQ(PixelOf(*surface, x, y), PixelOf(*expected, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceCopy, CopyRectMovesABlockFromItsSourcePosition)
{
    auto source = PatternSurface(6, 6, 3);
    auto target = UniformSurface(6, 6, Bgr{7, 7, 7});
    CopyRect(*target, 2, 1, 3, 2, *source, 0, 3);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // Target (2, 1) takes source (0, 3), so the offsets are -2 and +2; target (4, 2), the
            // block's last pixel, takes source (2, 4).
            ASSERT_EQ(PixelOf(*target, x, y), inside ? PixelOf(*source, x - 2, y + 2) : (Bgr{7, 7, 7}))
                << x << "," << y;
        }
    }
}

TEST(SurfaceCopy, CopyRectClipsToTheSourceToo)
{
    auto source = PatternSurface(4, 4, 3);
    auto target = UniformSurface(8, 8, Bgr{7, 7, 7});
    // Source columns -2 .. 5 and rows 1 .. 6: only columns 0 .. 3, rows 1 .. 3 exist.
    CopyRect(*target, 1, 0, 8, 6, *source, -2, 1);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            // Source column -2 belongs at target column 1, so column 0 lands at 3 and column 3 at
            // 6. Rows 1 to 3 land at 0 to 2.
            const bool inside = x >= 3 && x < 7 && y < 3;
            ASSERT_EQ(PixelOf(*target, x, y), inside ? PixelOf(*source, x - 3, y + 1) : (Bgr{7, 7, 7}))
                << x << "," << y;
        }
    }
}

TEST(SurfaceCopy, CopySurfaceCopiesTheRowsBothHave)
{
    auto source = PatternSurface(5, 3, 4);
    auto same = UniformSurface(5, 3, Bgr{7, 7, 7});
    auto larger = UniformSurface(7, 4, Bgr{7, 7, 7});
    CopySurface(*same, *source);
    CopySurface(*larger, *source);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            const bool inside = x < 5 && y < 3;
            // The surface of equal size has no pixels beyond these; the larger one is also checked
            // to keep its old colour outside the copied part.
            if (inside) {
                ASSERT_EQ(PixelOf(*same, x, y), PixelOf(*source, x, y));
            }
            ASSERT_EQ(PixelOf(*larger, x, y), inside ? PixelOf(*source, x, y) : (Bgr{7, 7, 7})) << x << "," << y;
        }
    }
}

}  // namespace
