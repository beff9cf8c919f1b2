/*
 * Checks the storage layout, copying and resizing of a 24-bit picture. Tests write and read pixels
 * by stored row through the two helpers, which bypass the top-down order of PixelAddress. Resizing
 * works in place and has several paths: shrinking both sides weighs the source pixels by area,
 * growing interpolates, and shrinking the height alone picks rows. The expected values are exact
 * where the rounding is known, so a change in rounding or in the choice of path shows up as a
 * failure.
 */
#include "show/raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <tuple>

namespace {

// Sets every channel of the pixel in column x of stored row y to value.
void SetStored(Raster& r, int x, int y, uint8_t b, uint8_t g, uint8_t red)
{
    // No range check: x and y must lie inside the picture.
    uint8_t* p = r.StoredRow(y) + x * 3;
    p[0] = b;
    p[1] = g;
    p[2] = red;
}

// Gives the bytes in memory order, widened to int so that they compare directly with sums and
// quotients worked out in int.
std::array<int, 3> Stored(const Raster& r, int x, int y)
{
    const uint8_t* p = r.StoredRow(y) + x * 3;
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(Raster, StrideIsThreeBytesPerPixelRoundedUpToFour)
{
    // Width 4 needs exactly 12 bytes and gets no padding; width 5 needs 15 and gets one byte.
    for (auto [width, stride] : {std::pair{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {400, 1200}}) {
        Raster r(width, 2);
        EXPECT_EQ(r.stride, stride) << "width " << width;
    }
}

TEST(Raster, PixelAddressCountsRowsFromTheTopOverBottomUpStorage)
{
    Raster r(3, 4);
    EXPECT_EQ(r.PixelAddress(0, 0), r.pixels.get() + 3 * r.stride);
    EXPECT_EQ(r.PixelAddress(0, r.height - 1), r.pixels.get());
    // Row 1 from the top of 4 is stored row 4 - 1 - 1 = 2, and column 2 starts 6 bytes in.
    EXPECT_EQ(r.PixelAddress(2, 1), r.pixels.get() + 2 * r.stride + 6);
}

TEST(Raster, CopyConstructionCopiesPicturesButNotTheName)
{
    Raster source(5, 3);
    std::strcpy(source.name, "photo");
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            SetStored(source, x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7);
        }
    }
    Raster copy(source);
    EXPECT_EQ(copy.width, 5);
    EXPECT_EQ(copy.height, 3);
    EXPECT_STREQ(copy.name, "");
    for (int y = 0; y < 3; ++y) {
        // Compares the 15 pixel bytes of a row and leaves out the padding byte, which has no
        // defined content here.
        EXPECT_EQ(std::memcmp(copy.StoredRow(y), source.StoredRow(y), 15), 0);
    }
}

TEST(Raster, SwapRedBlueExchangesFirstAndThirdByteOfEveryPixel)
{
    Raster r(2, 2);
    // The two pixels lie in different rows and columns, so a swap that runs over the row padding
    // as if it were pixels would miss the second.
    SetStored(r, 0, 0, 1, 2, 3);
    SetStored(r, 1, 1, 4, 5, 6);
    r.SwapRedBlue();
    EXPECT_EQ(Stored(r, 0, 0), (std::array<int, 3>{3, 2, 1}));
    EXPECT_EQ(Stored(r, 1, 1), (std::array<int, 3>{6, 5, 4}));
}

TEST(RasterResize, FourByFourToTwoByTwoAveragesEachQuarter)
{
    Raster r(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Peaks at 30 + 150 + 1 = 181, so the cast loses nothing. The three channels follow
            // different patterns, which exposes any mixing between them.
            const auto v = static_cast<uint8_t>(x * 10 + y * 50 + 1);
            SetStored(r, x, y, v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(x == y ? 200 : 3));
        }
    }
    // Resize replaces the picture, so the expected averages need a copy taken before it.
    Raster original(r);
    r.Resize(2, 2);
    ASSERT_EQ(r.width, 2);
    ASSERT_EQ(r.height, 2);
    for (int ny = 0; ny < 2; ++ny) {
        for (int nx = 0; nx < 2; ++nx) {
            std::array<int, 3> sum{};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    auto p = Stored(original, nx * 2 + dx, ny * 2 + dy);
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            // The division truncates. In quarter (0, 0) the first channel is (1 + 11 + 51 + 61) /
            // 4 = 31, and the third is 406 / 4 = 101, not 102.
            EXPECT_EQ(Stored(r, nx, ny), (std::array<int, 3>{sum[0] / 4, sum[1] / 4, sum[2] / 4})) << nx << "," << ny;
        }
    }
}

// Each target pixel spans 1.5 source pixels each way, so the middle row and column are shared.
// Weights are in thousandths: 1000 for a whole pixel, 500 for half of one, 250 for a quarter.
TEST(RasterResize, ThreeByThreeToTwoByTwoWeighsPartialPixels)
{
    Raster r(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            SetStored(r, x, y, static_cast<uint8_t>(10 + 30 * x + 70 * y), 90, 90);
        }
    }
    r.Resize(2, 2);
    // (1000 P(0,0) + 500 P(1,0) + 500 P(0,1) + 250 P(1,1)) / 2250
    const int expected = (1000 * 10 + 500 * 40 + 500 * 80 + 250 * 110) / 2250;
    // 97500 / 2250 = 43.3, truncated to 43.
    EXPECT_EQ(Stored(r, 0, 0)[0], expected);
    // A uniform picture stays uniform.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(Stored(r, x, y)[1], 90);
        }
    }
}

TEST(RasterResize, UniformPicturesStayUniformUnderEveryShrink)
{
    // Mixes whole and fractional ratios, including 9 to 8, where nearly every target pixel
    // straddles a source boundary.
    for (auto [w, h, nw, nh] : {std::tuple{7, 5, 3, 2}, {100, 80, 33, 17}, {640, 427, 256, 171}, {9, 9, 8, 8}}) {
        Raster r(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                SetStored(r, x, y, 200, 100, 50);
            }
        }
        r.Resize(nw, nh);
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                // Weights are truncated thousandths, so a unit may be lost.
                auto p = Stored(r, x, y);
                EXPECT_NEAR(p[0], 200, 1) << w << "x" << h << " at " << x << "," << y;
                EXPECT_NEAR(p[1], 100, 1);
                EXPECT_NEAR(p[2], 50, 1);
            }
        }
    }
}

// The target columns fall on source positions 0, 0.5, 1 and 1.5. The second gives 127.5, truncated
// to 127; the last has no right-hand neighbour and repeats the edge pixel.
TEST(RasterResize, TwoByOneGrowsBilinearly)
{
    Raster r(2, 1);
    SetStored(r, 0, 0, 0, 0, 0);
    SetStored(r, 1, 0, 255, 255, 255);
    r.Resize(4, 1);
    EXPECT_EQ(Stored(r, 0, 0)[0], 0);
    EXPECT_EQ(Stored(r, 1, 0)[0], 127);
    EXPECT_EQ(Stored(r, 2, 0)[0], 255);
    EXPECT_EQ(Stored(r, 3, 0)[0], 255);
}

// An unchanged width is enough to leave the averaging path, even though the height is halved.
TEST(RasterResize, HeightOnlyShrinkSamplesRowsInsteadOfAveraging)
{
    Raster r(2, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            SetStored(r, x, y, static_cast<uint8_t>(y * 60), 0, 0);
        }
    }
    r.Resize(2, 2);
    // Stored rows 0 and 2 are taken; averaging would give 30 and 150.
    EXPECT_EQ(Stored(r, 0, 0)[0], 0);
    // Target row 1 takes stored row 1 * 4 / 2 = 2, whose value is 2 * 60.
    EXPECT_EQ(Stored(r, 1, 1)[0], 120);
}

TEST(RasterResize, SameSizeOrZeroDimensionChangesNothing)
{
    // The first pair is the current size; the others have one zero side, which rejects the whole
    // request, so the valid side is not applied either.
    for (auto [nw, nh] : {std::pair{3, 2}, {0, 5}, {5, 0}}) {
        Raster r(3, 2);
        SetStored(r, 1, 1, 9, 8, 7);
        const uint8_t* before = r.pixels.get();
        r.Resize(nw, nh);
        EXPECT_EQ(r.width, 3);
        EXPECT_EQ(r.height, 2);
        // The same address means the buffer was not reallocated, so pointers into it stay valid
        // after such a call.
        EXPECT_EQ(r.pixels.get(), before);
        EXPECT_EQ(Stored(r, 1, 1), (std::array<int, 3>{9, 8, 7}));
    }
}
