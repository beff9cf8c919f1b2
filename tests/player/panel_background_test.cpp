#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every pixel of each row has the row's colour.
void ExpectRows(const OffscreenSurface& surface, const std::vector<Bgr>& rows)
{
    ASSERT_EQ(size_t(surface.height), rows.size());
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            ASSERT_EQ(PixelOf(surface, x, y), rows[y]) << x << "," << y;
        }
    }
}

TEST(Gradient, OfHeightOneIsTheTopColour)
{
    auto surface = UniformSurface(5, 1, Bgr{9, 9, 9});
    FillGradient(*surface, RGB(10, 20, 30), RGB(250, 240, 230));
    ExpectRows(*surface, {{30, 20, 10}});
}

TEST(Gradient, LastRowStopsOneStepShortOfTheBottomColour)
{
    struct Case {
        COLORREF top, bottom;
        std::vector<Bgr> rows;
    };
    const Case cases[] = {
        // Red falls, blue rises, green stays, by 50 per row.
        {RGB(200, 100, 0), RGB(0, 100, 200), {{0, 100, 200}, {50, 100, 150}, {100, 100, 100}, {150, 100, 50}}},
        // Steps of 100 / 7 are truncated per row.
        {RGB(0, 0, 0),
         RGB(100, 100, 100),
         {{0, 0, 0}, {14, 14, 14}, {28, 28, 28}, {42, 42, 42}, {57, 57, 57}, {71, 71, 71}, {85, 85, 85}}},
        // Falling by half steps: 127.5 is stored as 127.
        {RGB(255, 255, 255), RGB(0, 0, 0), {{255, 255, 255}, {127, 127, 127}}},
    };
    for (const Case& c : cases) {
        auto surface = UniformSurface(3, int32_t(c.rows.size()), Bgr{9, 9, 9});
        FillGradient(*surface, c.top, c.bottom);
        ExpectRows(*surface, c.rows);
    }
}

// A 2 x 2 grey image of luminances 200, 40 over 120, 80: its running average
// ends at 90, so the reference luminance is 60.
std::unique_ptr<Raster> GreyTile()
{
    auto image = std::make_unique<Raster>(2, 2);
    const uint8_t greys[2][2] = {{200, 40}, {120, 80}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            for (int c = 0; c < 3; ++c) {
                image->PixelAddress(x, y)[c] = greys[y][x];
            }
        }
    }
    return image;
}

TEST(PanelImage, ModulatesByBrightnessRepeatingFromTheTopLeftCorner)
{
    struct Case {
        int32_t strength;
        uint8_t tile[2][2];  // result over grey 100 at the image's four pixels
    };
    const Case cases[] = {
        {0, {{100, 100}, {100, 100}}},    // nothing changes
        {25, {{255, 83}, {178, 126}}},    // half embossed, half plain background
        {50, {{255, 66}, {255, 152}}},    // embossed by brightness only
        {75, {{255, 53}, {188, 116}}},    // half embossed, half the image
        {100, {{200, 40}, {120, 80}}},    // the image itself
        {-20, {{100, 100}, {100, 100}}},  // below 0 counts as 0
        {1000, {{200, 40}, {120, 80}}},   // above 100 counts as 100
    };
    auto image = GreyTile();
    for (const Case& c : cases) {
        auto surface = UniformSurface(5, 3, Bgr{100, 100, 100});
        ApplyPanelImage(*surface, *image, c.strength);
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                const uint8_t v = c.tile[y % 2][x % 2];
                ASSERT_EQ(PixelOf(*surface, x, y), (Bgr{v, v, v}))
                    << "strength " << c.strength << " at " << x << "," << y;
            }
        }
    }
}

TEST(PanelImage, AtFullStrengthShowsTheImageColoursTiled)
{
    auto image = std::make_unique<Raster>(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int c = 0; c < 3; ++c) {
                image->PixelAddress(x, y)[c] = uint8_t(10 * (y * 3 + x) + 70 * c);
            }
        }
    }
    auto surface = PatternSurface(7, 5, 1);
    ApplyPanelImage(*surface, *image, 100);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            const uint8_t* t = image->PixelAddress(x % 3, y % 2);
            ASSERT_EQ(PixelOf(*surface, x, y), (Bgr{t[0], t[1], t[2]})) << x << "," << y;
        }
    }
}

TEST(PanelImage, AnEmptyImageChangesNothing)
{
    Raster empty(0, 0);
    auto surface = PatternSurface(4, 4, 2);
    auto original = PatternSurface(4, 4, 2);
    ApplyPanelImage(*surface, empty, 100);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelOf(*surface, x, y), PixelOf(*original, x, y));
        }
    }
}

}  // namespace
