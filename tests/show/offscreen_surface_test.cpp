#include "show/surfaces/offscreen_surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

struct SizeCase {
    int32_t w, h;
    // What the surface must report for the requested w x h; stride is in bytes.
    int32_t width, height, stride;
};

// Names the case by its requested size in test listings.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.w << "x" << c.h;
}

class OffscreenSurfaceSize : public testing::TestWithParam<SizeCase> {};

TEST_P(OffscreenSurfaceSize, TakesTheSizeRuleAndStride)
{
    const SizeCase& c = GetParam();
    OffscreenSurface surface(c.w, c.h);
    EXPECT_EQ(surface.width, c.width);
    EXPECT_EQ(surface.height, c.height);
    EXPECT_EQ(surface.stride, c.stride);
    // The checks below dereference the bitmap, so a surface without one has to stop the test here.
    ASSERT_NE(surface.bits, nullptr);
    ASSERT_NE(surface.bitmap, nullptr);
    EXPECT_EQ(surface.bitmap->width, c.width);
    EXPECT_EQ(surface.bitmap->height, c.height);
    // `hdc` is a plain pointer to the context that `dc` owns, and the surface's bitmap is already
    // selected into it.
    EXPECT_EQ(surface.hdc, surface.dc.get());
    EXPECT_EQ(surface.hdc->GetCurrentBitmap(), surface.bitmap);
}

// A zero or negative side becomes 2, each side on its own: -5 x 10 gives 2 x 10. A side of 1 is
// kept. The stride is width * 3 rounded up to four, so 5 pixels take 15 bytes and 16 are stored.
INSTANTIATE_TEST_SUITE_P(Sizes, OffscreenSurfaceSize,
                         testing::Values(SizeCase{0, 0, 2, 2, 8}, SizeCase{-5, 10, 2, 10, 8}, SizeCase{1, 1, 1, 1, 4},
                                         SizeCase{400, 400, 400, 400, 1200}, SizeCase{5, 3, 5, 3, 16}));

TEST(OffscreenSurface, PixelAddressCountsRowsFromTheTop)
{
    OffscreenSurface surface(5, 3);
    // The top row is stored last, two strides of 16 bytes into the buffer.
    EXPECT_EQ(surface.PixelAddress(0, 0), surface.bits + 2 * 16);
    EXPECT_EQ(surface.PixelAddress(4, 2), surface.bits + 4 * 3);
    EXPECT_EQ(surface.PixelAddress(1, 1), surface.bits + 16 + 3);
}

TEST(OffscreenSurface, FillWritesBlueGreenRedAndLeavesPadding)
{
    OffscreenSurface surface(5, 3);  // 15 bytes of pixels, 1 byte of padding per row
    // The marker value shows afterwards which bytes the fill left alone.
    std::memset(surface.bits, 0x77, size_t(surface.stride) * surface.height);
    surface.Fill(0x00FF0000);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = surface.PixelAddress(x, y);
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], 0);
            EXPECT_EQ(p[2], 0);
        }
        EXPECT_EQ(surface.bits[y * surface.stride + 15], 0x77);
    }
    // Three different bytes reveal a swapped channel order: blue is the high byte of the colour
    // and comes first in memory.
    surface.Fill(0x00123456);
    EXPECT_EQ(surface.PixelAddress(2, 1)[0], 0x12);
    EXPECT_EQ(surface.PixelAddress(2, 1)[1], 0x34);
    EXPECT_EQ(surface.PixelAddress(2, 1)[2], 0x56);
}

// Unlike the blue fill above, white reaches the byte after the 15 pixel bytes of a row too.
TEST(OffscreenSurface, FillWhiteAlsoSetsPadding)
{
    OffscreenSurface surface(5, 3);
    std::memset(surface.bits, 0, size_t(surface.stride) * surface.height);
    surface.Fill(0x00FFFFFF);
    for (int i = 0; i < surface.stride * surface.height; ++i) {
        ASSERT_EQ(surface.bits[i], 255) << i;
    }
}

TEST(OffscreenSurface, ContextCopiesBetweenSurfaces)
{
    OffscreenSurface source(4, 4);
    OffscreenSurface target(4, 4);
    source.Fill(0x000000FF);  // red
    target.Fill(0);
    // The 2 x 2 block covers (1, 1) to (2, 2), so the corners (0, 0) and (3, 3) must stay black.
    ASSERT_TRUE(target.dc->BitBlt(1, 1, 2, 2, source.dc.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.dc->GetPixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(target.dc->GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(target.dc->GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(target.dc->GetPixel(3, 3), RGB(0, 0, 0));
}

TEST(OffscreenSurface, TooLargeToMakeIsEmptyAndIgnoresFill)
{
    OffscreenSurface surface(100000, 2);
    // The stride is still worked out, 100000 * 3, although no bitmap exists; a caller has to test
    // `bits` or `bitmap`, not the stride.
    EXPECT_EQ(surface.stride, 300000);
    EXPECT_EQ(surface.bitmap, nullptr);
    EXPECT_EQ(surface.bits, nullptr);
    surface.Fill(0x00FFFFFF);
}

}  // namespace
