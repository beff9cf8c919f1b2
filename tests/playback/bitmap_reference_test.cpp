#include "tests/playback/bmp_file.h"
#include "tests/playback/presenter_rig.h"
#include "tests/playback/reference_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The kept picture is the Linux presenter's (Mesa's off-screen OpenGL, edges
// clamped with GL_CLAMP_TO_EDGE); the Windows build draws through WGL into a
// DIB section, its textures wrapped round onto a copy of the picture's edges
// (OpenGL 1.1). Both filter the same texels, so they may differ by rounding
// alone.
constexpr int kTolerance = 2;

TEST(BitmapPresenterReference, DrawsTheKeptLinuxPictureOfAMorphFrame)
{
    const std::unique_ptr<Raster> kept = ReadBmpFile(std::string(REFERENCE_DATA_DIR) + "/" + kReferenceFrameFile);
    ASSERT_NE(kept, nullptr);
    const std::unique_ptr<Raster> drawn = RenderReferenceFrame();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(SameFrame(*kept, *drawn, kTolerance));
}

}  // namespace
