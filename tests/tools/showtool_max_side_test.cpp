// showtool build --max-side: photos shrunk on the way in, as the programs
// shrink pictures.
#include "show/payload_reader.h"
#include "show/raster_resample.h"
#include "show/show_file_reader.h"
#include "tests/support/picture_helpers.h"
#include "tests/support/run_showtool.h"
#include "tools/photos/photo_io.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A description with the photo in slot 1, a frame picture of the same file
// and one warp over the photo.
std::string Description()
{
    return R"({"images": [{"file": "photo.png"}], "framePicture": {"file": "photo.png"},
               "steps": [{"kind": "warp", "imageA": 1}]})";
}

std::unique_ptr<Show> ReadPayload(const std::string& path)
{
    auto show = std::make_unique<Show>();
    PayloadReader stream;
    if (!stream.Open(path.c_str()) || !ShowFileReader().ReadShow(stream, *show, nullptr)) {
        return nullptr;
    }
    return show;
}

}  // namespace

TEST(ShowtoolMaxSide, PhotosShrinkByTheProgramsAreaAveragingSoNoSideExceedsIt)
{
    const struct {
        int32_t width;
        int32_t height;
        const char* maxSide;
        int32_t expectedWidth;
        int32_t expectedHeight;
    } cases[] = {
        {301, 157, "100", 100, 52},  // wider: the width becomes the side
        {157, 301, "100", 52, 100},  // taller
        {1000, 3, "100", 100, 1},    // a side rounded to nothing keeps one pixel
        {80, 60, "100", 80, 60},     // fits: kept as it is
        {100, 40, "100", 100, 40},   // exactly the side: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " --max-side " + c.maxSide);
        TempFolder folder;
        WritePng(*NoiseRaster(c.width, c.height, 7), folder / "photo.png");
        WriteText(folder / "show.json", Description());
        const RunResult run =
            RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin", "--max-side", c.maxSide});
        ASSERT_EQ(run.status, 0) << run.err;

        auto show = ReadPayload(folder / "show.bin");
        ASSERT_NE(show, nullptr);
        const Raster& stored = *show->images[1];
        const std::unique_ptr<Raster> photo = ReadPhoto(folder / "photo.png");
        Raster expected(c.expectedWidth, c.expectedHeight);
        if (c.expectedWidth == c.width) {
            expected.CopyPixels(*photo);
        } else {
            ShrinkByAreaAveraging({photo->pixels.get(), photo->width, photo->height, photo->stride}, expected);
        }
        EXPECT_TRUE(SamePicture(expected, stored));
        // Only the photos of the image table shrink.
        EXPECT_TRUE(SamePicture(*photo, *show->framePicture));
    }
}

TEST(ShowtoolMaxSide, RefusesSidesThatAreNoPhotoSide)
{
    TempFolder folder;
    WritePng(*NoiseRaster(20, 10, 1), folder / "photo.png");
    WriteText(folder / "show.json", Description());
    for (const char* value : {"0", "-5", "ten", "12px", "", "16385", "99999999999"}) {
        SCOPED_TRACE(value);
        const RunResult run =
            RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin", "--max-side", value});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--max-side must be a whole number 1..16384, not \"" + std::string(value) + "\""),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "show.bin"));
    }
}
