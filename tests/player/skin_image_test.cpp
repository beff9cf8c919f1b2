/*
 * Checks that bitmap resources of both depths load into one layout, three bytes per pixel with the
 * top row first, and that a failed load leaves the image empty.
 */
#include "player/skin_image.h"
#include "tests/player/panel_fixtures.h"

#include <gtest/gtest.h>

namespace {

// The shared test bitmaps 900 (24 bits) and 901 (8 bits) hold the same 3 x 2
// picture: red, green, blue over white, black, grey.
const Bgr kPattern[2][3] = {{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}}};

class SkinImageDepth : public testing::TestWithParam<UINT> {};

TEST_P(SkinImageDepth, ReadsTopRowFirstInBlueGreenRed)
{
    SkinImage image;
    ASSERT_TRUE(image.Load(GetParam()));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // 3 pixels of 3 bytes; the padding that brings bitmap rows to a multiple of four bytes, here
    // 12, is dropped.
    EXPECT_EQ(image.rowBytes, 9);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = image.PixelAt(x, y);
            EXPECT_EQ((Bgr{p[0], p[1], p[2]}), kPattern[y][x]) << x << "," << y;
        }
    }
    // Rows follow each other without gaps.
    EXPECT_EQ(image.PixelAt(0, 1), image.pixels.get() + 9);
}

INSTANTIATE_TEST_SUITE_P(Depths, SkinImageDepth, testing::Values(900u, 901u));

TEST(SkinImage, IsEmptyWhenTheResourceIsMissing)
{
    SkinImage image;
    // Filled first, so that the failed load below has to clear an old picture.
    ASSERT_TRUE(image.Load(900));
    EXPECT_FALSE(image.Load(4711));
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.rowBytes, 0);
    EXPECT_EQ(image.pixels, nullptr);
}

TEST(SkinImage, RefusesSidesAboveTenThousand)
{
    // 10000 itself is accepted; 951 is one pixel too wide and 952, with rows of one pixel, one too
    // high.
    RegisterTestBitmap(950, 10000, std::vector<Bgr>(10000, Bgr{1, 2, 3}));
    RegisterTestBitmap(951, 10001, std::vector<Bgr>(10001, Bgr{1, 2, 3}));
    RegisterTestBitmap(952, 1, std::vector<Bgr>(10001, Bgr{1, 2, 3}));
    SkinImage image;
    EXPECT_TRUE(image.Load(950));
    EXPECT_EQ(image.width, 10000);
    EXPECT_FALSE(image.Load(951));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_FALSE(image.Load(952));
    EXPECT_EQ(image.height, 0);
}

}  // namespace
