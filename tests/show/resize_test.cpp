#include "show/raster.h"
#include "tests/show/reference_shrink.h"
#include "tests/support/picture_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The picture shrunk by the step-by-step area averaging.
Raster ReferenceShrink(const Raster& source, int32_t newWidth, int32_t newHeight)
{
    Raster target(newWidth, newHeight);
    ReferenceShrinkByAreaAveraging({source.pixels.get(), source.width, source.height, source.stride}, target);
    return target;
}

// A picture of one row (or one column) of blue values, the other channels 0.
std::unique_ptr<Raster> Line(const std::vector<uint8_t>& values, bool vertical)
{
    const int32_t n = static_cast<int32_t>(values.size());
    auto line = UniformRaster(vertical ? 1 : n, vertical ? n : 1, 0, 0, 0);
    for (int32_t i = 0; i < n; ++i) {
        line->PixelAddress(vertical ? 0 : i, vertical ? i : 0)[0] = values[i];
    }
    return line;
}

std::vector<int> BlueOf(const Raster& picture)
{
    std::vector<int> values;
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            values.push_back(picture.PixelAddress(x, y)[0]);
        }
    }
    return values;
}

}  // namespace

// Raster::Resize is sped up for step preparation; shrinking must keep every
// byte of the straightforward area averaging.
TEST(Resize, ShrinkingMatchesTheStraightforwardAreaAveraging)
{
    for (auto [width, height, newWidth, newHeight] : {std::tuple{4, 4, 2, 2},
                                                      {3, 3, 2, 2},
                                                      {10, 7, 3, 2},
                                                      {7, 10, 6, 9},
                                                      {100, 80, 33, 17},
                                                      {97, 61, 96, 60},
                                                      {640, 427, 97, 300},
                                                      {1000, 3, 7, 2},
                                                      {3, 1000, 2, 7},
                                                      {600, 400, 1, 1},
                                                      {5, 600, 2, 2},
                                                      {4, 1300, 3, 2}}) {
        const auto source = NoiseRaster(width, height, static_cast<uint32_t>(width + height));
        Raster actual(*source);
        actual.Resize(newWidth, newHeight);
        EXPECT_TRUE(SamePicture(ReferenceShrink(*source, newWidth, newHeight), actual))
            << width << "x" << height << " to " << newWidth << "x" << newHeight;
    }
}

TEST(Resize, ShrinkingManyWhiteRowsIntoFewMatchesTooWhereSumsGrowLargest)
{
    // Hundreds of old rows per new row, all white.
    for (auto [height, newHeight] : {std::pair{600, 2}, {1300, 2}, {2600, 1}}) {
        const auto white = UniformRaster(5, height, 255, 255, 255);
        Raster actual(*white);
        actual.Resize(3, newHeight);
        EXPECT_TRUE(SamePicture(ReferenceShrink(*white, 3, newHeight), actual)) << height << " rows into " << newHeight;
    }
}

// Every other case samples: new pixel j lies at j * (old / new size) of the
// old picture and takes the two (or four) old pixels around it by their
// distance, truncated; past the last old pixel the last one counts twice.
// The values here are worked out by hand.
TEST(Resize, GrowingAndOneSidedShrinkingWeighTheNeighbours)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> values;
        bool vertical;
        int32_t newLength;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Halfway between 0 and 255 is 127.5.
        {"2 to 4", {0, 255}, false, 4, {0, 127, 255, 255}},
        // Rows are sampled bottom-up.
        {"2 to 4 down", {0, 200}, true, 4, {0, 0, 100, 200}},
        // Factor 0.6 (a little above in single precision): positions 0.6, 1.2, 1.8, 2.4.
        {"3 to 5", {0, 100, 250}, false, 5, {0, 60, 130, 220, 250}},
        // Factor 2: every other old pixel, none averaged.
        {"4 to 2 across", {10, 20, 30, 40}, false, 2, {10, 30}},
        {"1 to 3", {77}, false, 3, {77, 77, 77}},
    };
    for (const Case& c : cases) {
        Raster picture(*Line(c.values, c.vertical));
        picture.Resize(c.vertical ? 1 : c.newLength, c.vertical ? c.newLength : 1);
        EXPECT_EQ(BlueOf(picture), c.expected) << c.name;
    }
}

TEST(Resize, GrowingTwoByTwoWeighsFourNeighbours)
{
    // Top row 0, 100; bottom row 200, 40.
    Raster picture(*UniformRaster(2, 2, 0, 0, 0));
    picture.PixelAddress(1, 0)[0] = 100;
    picture.PixelAddress(0, 1)[0] = 200;
    picture.PixelAddress(1, 1)[0] = 40;
    picture.Resize(4, 4);
    // Rows are sampled bottom-up: the bottom row, halfway up, then the top
    // row twice; (0 + 100 + 200 + 40) / 4 = 85 in the middle.
    const std::vector<int> topDown = {
        0,   50,  100, 100,  //
        0,   50,  100, 100,  //
        100, 85,  70,  70,   //
        200, 120, 40,  40,
    };
    EXPECT_EQ(BlueOf(picture), topDown);
}

TEST(Resize, DoublingCopiesEveryOldPixelAndAveragesBetweenThem)
{
    const auto source = NoiseRaster(31, 17, 5);
    Raster grown(*source);
    grown.Resize(62, 34);
    for (int32_t i = 0; i < 34; i += 2) {
        const uint8_t* oldRow = source->StoredRow(i / 2);
        const uint8_t* row = grown.StoredRow(i);
        for (int32_t j = 0; j < 62; ++j) {
            const int32_t x0 = j / 2;
            const int32_t x1 = std::min(x0 + 1, 30);
            for (int ch = 0; ch < 3; ++ch) {
                const int a = oldRow[x0 * 3 + ch];
                const int b = oldRow[x1 * 3 + ch];
                const int expected = j % 2 == 0 ? a : (a + b) / 2;
                ASSERT_EQ(row[j * 3 + ch], expected) << "stored row " << i << " column " << j << " channel " << ch;
            }
        }
    }
}

TEST(Resize, GrowingKeepsAUniformPictureUniform)
{
    // Column 1 of 2 x 1 grown to 6 x 1 lies a third of the way from the first
    // pixel to the second; weighing two equal pixels must give that value
    // back, not one less.
    for (auto [width, height, newWidth, newHeight] :
         {std::tuple{2, 1, 6, 1}, {3, 1, 9, 1}, {1, 2, 1, 6}, {2, 2, 6, 6}, {3, 2, 9, 2}, {5, 5, 13, 11}}) {
        for (uint8_t value : {uint8_t{255}, uint8_t{200}, uint8_t{100}}) {
            Raster grown(*UniformRaster(width, height, value, value, value));
            grown.Resize(newWidth, newHeight);
            EXPECT_TRUE(SamePicture(*UniformRaster(newWidth, newHeight, value, value, value), grown))
                << width << "x" << height << " to " << newWidth << "x" << newHeight << " of " << int{value};
        }
    }
}
