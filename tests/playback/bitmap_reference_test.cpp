#include "tests/playback/bmp_file.h"
#include "tests/playback/reference_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The kept picture is the Linux presenter's (Mesa's off-screen OpenGL, edges
// clamped with GL_CLAMP_TO_EDGE); the Windows build draws through WGL into a
// DIB section with GL_CLAMP (OpenGL 1.1). Both filter the same texels, so
// they differ by rounding alone, except where the warped mesh filters beyond
// a picture's left or bottom edge: there GL_CLAMP mixes in the texture's
// border colour (black) where Linux repeats the edge. That reaches the frame's
// left column and bottom row only.
constexpr int kTolerance = 2;
constexpr int kLeftAndBottomEdgeTolerance = 16;

testing::AssertionResult CloseToKept(const Raster& kept, const Raster& drawn)
{
    if (kept.width != drawn.width || kept.height != drawn.height) {
        return testing::AssertionFailure()
               << "size " << drawn.width << "x" << drawn.height << ", kept " << kept.width << "x" << kept.height;
    }
    for (int32_t y = 0; y < kept.height; ++y) {
        for (int32_t x = 0; x < kept.width; ++x) {
            const bool edge = x == 0 || y == kept.height - 1;
            const int tolerance = edge ? kLeftAndBottomEdgeTolerance : kTolerance;
            for (int c = 0; c < 3; ++c) {
                const int difference = std::abs(kept.PixelAddress(x, y)[c] - drawn.PixelAddress(x, y)[c]);
                if (difference > tolerance) {
                    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") channel " << c
                                                       << " differs by " << difference << ", more than " << tolerance;
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(BitmapPresenterReference, DrawsTheKeptLinuxPictureOfAMorphFrame)
{
    const std::unique_ptr<Raster> kept = ReadBmpFile(std::string(REFERENCE_DATA_DIR) + "/" + kReferenceFrameFile);
    ASSERT_NE(kept, nullptr);
    const std::unique_ptr<Raster> drawn = RenderReferenceFrame();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(CloseToKept(*kept, *drawn));
}

}  // namespace
