#include "tests/playback/bmp_file.h"
#include "tests/playback/presenter_rig.h"
#include "tests/playback/reference_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The kept picture is the Linux build's; the Windows build draws with the
// same rasterizer, the same sums in the same order, and so the same pixels.
constexpr int kTolerance = 0;

TEST(BitmapPresenterReference, DrawsTheKeptLinuxPictureOfAMorphFrameExactly)
{
    const std::unique_ptr<Raster> kept = ReadBmpFile(std::string(REFERENCE_DATA_DIR) + "/" + kReferenceFrameFile);
    ASSERT_NE(kept, nullptr);
    const std::unique_ptr<Raster> drawn = RenderReferenceFrame();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(SameFrame(*kept, *drawn, kTolerance));
}

}  // namespace
