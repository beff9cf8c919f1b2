/*
 * Checks Raster::Resize in two ways: against ReferenceResize on noise and on tall white pictures,
 * and against a plain uniform picture when growing. Resize changes its raster in place, so the
 * reference comparisons start from two copies of one source and let SamePicture judge the results.
 * The growing test needs no reference, so it also catches a rounding error that both
 * implementations share.
 */
#include "show/raster.h"
#include "tests/morph/picture_helpers.h"
#include "tests/morph/reference_resample.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

// Raster::Resize is sped up for step preparation; it must keep every byte of
// the straightforward resamplers.
TEST(Resize, MatchesTheStraightforwardResamplers)
{
    // The sizes cover shrinking, growing, one side kept (50 x 40 to 50 x 20) and one side growing
    // while the other shrinks (31 x 17 to 64 x 9). One entry has to spell out std::tuple, because
    // plain brace lists alone give the loop no type to deduce.
    for (auto [width, height, newWidth, newHeight] : {std::tuple{4, 4, 2, 2},
                                                      {3, 3, 2, 2},
                                                      {10, 7, 3, 2},
                                                      {7, 10, 6, 9},
                                                      {100, 80, 33, 17},
                                                      {97, 61, 96, 60},
                                                      {640, 427, 97, 300},
                                                      {1000, 3, 7, 2},
                                                      {3, 1000, 2, 7},
                                                      {2, 1, 4, 1},
                                                      {50, 40, 50, 20},
                                                      {50, 40, 20, 40},
                                                      {31, 17, 64, 9},
                                                      {5, 5, 13, 11},
                                                      {600, 400, 1, 1},
                                                      {5, 600, 2, 2},
                                                      {4, 1300, 3, 2},
                                                      {1, 1, 3, 2}}) {
        const auto source = NoiseRaster(width, height, static_cast<uint32_t>(width + height));
        Raster expected(*source);
        Raster actual(*source);
        ReferenceResize(expected, newWidth, newHeight);
        actual.Resize(newWidth, newHeight);
        EXPECT_TRUE(SamePicture(expected, actual)) << width << "x" << height << " to " << newWidth << "x" << newHeight;
    }
}

TEST(Resize, ShrinkingManyWhiteRowsIntoFewMatchesTooWhereSumsGrowLargest)
{
    // Hundreds of old rows per new row, all white.
    for (auto [height, newHeight] : {std::pair{600, 2}, {1300, 2}, {2600, 1}}) {
        // With 600 rows into 2, each new row gathers 300 old ones: 300 x 255 = 76,500 per column
        // and channel, more than 16 bits hold. With 2600 rows into 1 it is 663,000.
        const auto white = UniformRaster(5, height, 255, 255, 255);
        Raster expected(*white);
        Raster actual(*white);
        ReferenceResize(expected, 3, newHeight);
        actual.Resize(3, newHeight);
        EXPECT_TRUE(SamePicture(expected, actual)) << height << " rows into " << newHeight;
    }
}

TEST(Resize, GrowingKeepsAUniformPictureUniform)
{
    // Column 1 of 2 x 1 grown to 6 x 1 lies a third of the way from the first
    // pixel to the second; weighing two equal pixels must give that value
    // back, not one less.
    for (auto [width, height, newWidth, newHeight] :
         {std::tuple{2, 1, 6, 1}, {3, 1, 9, 1}, {1, 2, 1, 6}, {2, 2, 6, 6}, {3, 2, 9, 2}}) {
        // Between equal neighbours the right answer is the value itself, whatever the weights, so
        // weights that fall short of a whole show up as a darker pixel.
        for (uint8_t value : {uint8_t{255}, uint8_t{200}, uint8_t{100}}) {
            Raster grown(*UniformRaster(width, height, value, value, value));
            grown.Resize(newWidth, newHeight);
            EXPECT_TRUE(SamePicture(*UniformRaster(newWidth, newHeight, value, value, value), grown))
                << width << "x" << height << " to " << newWidth << "x" << newHeight << " of " << int{value};
        }
    }
}
