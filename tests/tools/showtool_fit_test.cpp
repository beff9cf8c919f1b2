// Pictures that cover the canvas: the crop that keeps their middle part
// with the canvas's aspect, and how build writes it into the steps.
#include "morph/crop_to_rect.h"
#include "show/show_file_reader.h"
#include "tests/support/run_showtool.h"
#include "tools/description/cover_crop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// Where the programs' crop starts and how large it is.
struct PixelCrop {
    // left and top are the column and row of the source picture that the crop begins at, while
    // width and height are the size of the raster that remains, all in whole pixels.
    int32_t left, top, width, height;
    bool operator==(const PixelCrop&) const = default;
};

// GoogleTest picks this operator up for the values of a failed EXPECT_EQ and for PrintToString in
// the trace text further down.
std::ostream& operator<<(std::ostream& out, const PixelCrop& c)
{
    return out << c.left << ", " << c.top << ", " << c.width << " x " << c.height;
}

// Crops a picture whose pixels tell their own column and row, as the
// programs crop, and reads where the result starts.
PixelCrop CropAsTheProgramsDo(int32_t width, int32_t height, const CropRect& rect)
{
    // The column needs two bytes because photos here reach 16384 pixels across: column 2499 is
    // stored as 195 and 9, read back as 195 + 9 * 256. The row has one byte, so a crop that starts
    // at row 256 or below would read back wrapped; the tallest expected top in these tests is 64.
    Raster raster(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = raster.PixelAddress(x, y);
            pixel[0] = static_cast<uint8_t>(x & 0xFF);
            pixel[1] = static_cast<uint8_t>(x >> 8);
            pixel[2] = static_cast<uint8_t>(y);
        }
    }
    // The raster is cropped in place, so its first pixel afterwards still carries the column and
    // row it had in the full picture, and its width and height are those of the result.
    CropToRect(raster, rect);
    const uint8_t* first = raster.PixelAddress(0, 0);
    return {first[0] | (first[1] << 8), first[2], raster.width, raster.height};
}

Show ReadPayload(const std::string& path)
{
    Show show;
    PayloadReader stream;
    // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
    // value. After a failure the show is still returned, as far as it was read.
    EXPECT_TRUE(stream.Open(path.c_str()));
    EXPECT_TRUE(ShowFileReader().ReadShow(stream, show, nullptr));
    return show;
}

// The floats are compared without tolerance, so a crop read back from a payload has to match the
// computed one exactly and not just select the same pixels.
bool SameCrop(const CropRect& a, const CropRect& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

const char kChelsea[] = DEMO_FOLDER "/photos/chelsea.png";      // 451 x 300
const char kAstronaut[] = DEMO_FOLDER "/photos/astronaut.png";  // 512 x 512

}  // namespace

TEST(CoverCrop, KeepsTheMiddlePartWithTheCanvasAspect)
{
    // The side that is cut comes from the whole side times the canvas's aspect: 300 * 640 / 480 =
    // 400 columns, starting at (451 - 400) / 2 = 25. Where this is no whole number it goes to the
    // nearest: 10 * 7 / 3 = 23.3 gives 23 and a start of 77 / 2 = 38.
    const struct {
        const char* name;
        int32_t photoWidth, photoHeight, canvasWidth, canvasHeight;
        PixelCrop expected;
    } cases[] = {
        {"wider photo: whole height, 400 of 451 columns", 451, 300, 640, 480, {25, 0, 400, 300}},
        {"taller photo: whole width, 384 of 512 rows", 512, 512, 640, 480, {0, 64, 512, 384}},
        {"portrait canvas", 640, 427, 480, 640, {160, 0, 320, 427}},
        {"width 23.3 rounded down", 100, 10, 7, 3, {38, 0, 23, 10}},
        {"width 26.7 rounded up", 100, 10, 8, 3, {36, 0, 27, 10}},
        {"same aspect: the whole photo", 1280, 960, 640, 480, {0, 0, 1280, 960}},
        {"a sliver keeps one pixel", 5000, 1, 1, 1, {2499, 0, 1, 1}},
        {"largest photo side", 16384, 3, 4, 3, {8190, 0, 4, 3}},
        {"odd margin leaves the extra pixel on the right", 11, 4, 1, 1, {3, 0, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CropRect rect = CoverCrop(c.photoWidth, c.photoHeight, c.canvasWidth, c.canvasHeight);
        EXPECT_EQ(CropAsTheProgramsDo(c.photoWidth, c.photoHeight, rect), c.expected);
    }
    // The pixels alone would not show this: fractions slightly off the defaults could crop to the
    // same whole photo, yet would be written differently from a step without a crop.
    EXPECT_TRUE(SameCrop(CoverCrop(1280, 960, 640, 480), CropRect{})) << "the default crop, as fill gives";
}

// Every small photo on canvases of several shapes: the crop is centred,
// spans the whole width or height, and no whole pixel would bring its
// aspect nearer to the canvas's.
TEST(CoverCrop, FractionsGiveTheIntendedPixelsForEverySmallPhoto)
{
    const int32_t canvases[][2] = {{640, 480}, {480, 640}, {1920, 1080}, {7, 3}, {100, 100}};
    for (const auto& canvas : canvases) {
        // The canvas sides are 64-bit so that the products below are computed in 64 bits, matching
        // what llabs takes.
        const int64_t cw = canvas[0];
        const int64_t ch = canvas[1];
        for (int32_t w = 1; w <= 48; ++w) {
            for (int32_t h = 1; h <= 48; ++h) {
                const PixelCrop crop = CropAsTheProgramsDo(w, h, CoverCrop(w, h, canvas[0], canvas[1]));
                SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + " on " + std::to_string(cw) + " x " +
                             std::to_string(ch) + ": " + testing::PrintToString(crop));
                ASSERT_TRUE(crop.width == w || crop.height == h);
                // Integer division leaves an odd spare pixel on the right, and for the top at the
                // bottom: 11 columns cut to 4 start at 7 / 2 = 3.
                ASSERT_EQ(crop.left, (w - crop.width) / 2);
                ASSERT_EQ(crop.top, (h - crop.height) / 2);
                // Cross-multiplying compares the two aspects without division or rounding. For a
                // 48 x 10 photo on 7 x 3 the crop is 23 wide and misses by |23 * 3 - 10 * 7| = 1,
                // where 24 would miss by 2 and 22 by 4.
                const int64_t miss = std::llabs(crop.width * ch - crop.height * cw);
                // With the whole height kept, the width is the side that was chosen, so its
                // neighbours are tried. One pixel less is skipped at width 1, as a crop cannot be
                // empty, and one more is skipped when the photo has no further column. Ties pass.
                if (crop.height == h && crop.width > 1) {
                    ASSERT_LE(miss, std::llabs((crop.width - 1) * ch - h * cw));
                }
                if (crop.height == h && crop.width < w) {
                    ASSERT_LE(miss, std::llabs((crop.width + 1) * ch - h * cw));
                }
                // The same two neighbours for the height, when the whole width is kept. A crop of
                // the whole photo goes through both checks for a smaller side.
                if (crop.width == w && crop.height > 1) {
                    ASSERT_LE(miss, std::llabs(w * ch - (crop.height - 1) * cw));
                }
                if (crop.width == w && crop.height < h) {
                    ASSERT_LE(miss, std::llabs(w * ch - (crop.height + 1) * cw));
                }
            }
        }
    }
}

TEST(CoverCrop, FractionOfPixelsIsTheSmallestThatGivesThem)
{
    for (int32_t size : {1, 3, 7, 10, 300, 451, 1000, 4097, 16384}) {
        // The step is at least 1, so small sizes are tried at each pixel count, while 16384 is
        // sampled every 168 pixels to keep the test short.
        for (int32_t pixels = 0; pixels <= size; pixels += std::max(1, size / 97)) {
            const float fraction = FractionOfPixels(pixels, size);
            // The conversion drops the decimals, so a fraction a hair too small would lose a whole
            // pixel: a product of 24.999 gives 24, not 25.
            ASSERT_EQ(static_cast<int32_t>(static_cast<float>(size) * fraction), pixels) << pixels << " of " << size;
            if (fraction > 0) {
                // The next float towards zero must already fall short, which proves that no
                // smaller fraction would do. Zero is left out because there is nothing between it
                // and zero to try.
                const float less = std::nextafter(fraction, 0.0f);
                ASSERT_LT(static_cast<int32_t>(static_cast<float>(size) * less), pixels) << pixels << " of " << size;
            }
        }
    }
}

// build writes the cover crop into the steps that give no crop of their own.
TEST(ShowtoolFit, CoverFillsTheCropsAStepLeavesOut)
{
    TempFolder folder;
    // Images 1 and 3 are the same photo with different fits, so a difference between their crops
    // can come from the fit alone. The description names no canvas size; the expected crops below
    // are worked out for 640 x 480.
    WriteText(folder / "show.json", std::string(R"({
        "images": [{"file": ")") + kChelsea +
                                        R"(", "fit": "cover"}, {"file": ")" + kAstronaut +
                                        R"(", "fit": "cover"}, {"file": ")" + kChelsea + R"(", "fit": "fill"}],
        "steps": [
            {"imageA": 1, "imageB": 2},
            {"kind": "warp", "imageA": 2},
            {"kind": "panZoom", "imageA": 1, "cropB": {"left": 0.5, "top": 0.5, "width": 0.25, "height": 0.25}},
            {"imageA": 3, "imageB": 1, "cropB": {"left": 0, "top": 0, "width": 0.5, "height": 1}}
        ]
    })");
    const RunResult build = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"});
    ASSERT_EQ(build.status, 0) << build.err;
    const Show show = ReadPayload(folder / "show.bin");
    const CropRect chelsea = CoverCrop(451, 300, 640, 480);
    const CropRect astronaut = CoverCrop(512, 512, 640, 480);
    EXPECT_TRUE(SameCrop(show.steps[0]->cropA, chelsea));
    EXPECT_TRUE(SameCrop(show.steps[0]->cropB, astronaut));
    EXPECT_TRUE(SameCrop(show.steps[1]->cropA, astronaut));
    EXPECT_TRUE(SameCrop(show.steps[1]->cropB, CropRect{})) << "a warp does not use cropB";
    EXPECT_TRUE(SameCrop(show.steps[2]->cropA, chelsea)) << "a pan and zoom starts on the middle part";
    EXPECT_EQ(show.steps[2]->cropB.left, 0.5f) << "the step's own crop wins";
    EXPECT_TRUE(SameCrop(show.steps[3]->cropA, CropRect{})) << "fill stretches the whole photo";
    EXPECT_EQ(show.steps[3]->cropB.width, 0.5f);

    // The prepared pictures have the canvas's aspect.
    const RunResult prepare = RunShowtool({"prepare", folder / "show.bin", "--step", "0", "-o", folder / "frames"});
    ASSERT_EQ(prepare.status, 0) << prepare.err;
    EXPECT_NE(prepare.out.find("frame-a.png (400 x 300)"), std::string::npos) << prepare.out;
    EXPECT_NE(prepare.out.find("frame-b.png (512 x 384)"), std::string::npos) << prepare.out;

    // extract writes the crops themselves, so its description builds the same payload.
    ASSERT_EQ(RunShowtool({"extract", folder / "show.bin", "-o", folder / "x"}).status, 0);
    ASSERT_EQ(RunShowtool({"build", folder / "x/show.json", "-o", folder / "again.bin"}).status, 0);
    // Comparing bytes also shows that the crops came through the JSON text unchanged, and that
    // build left them alone now that the steps state them.
    EXPECT_EQ(ReadBytes(folder / "again.bin"), ReadBytes(folder / "show.bin"));
}

TEST(ShowtoolFit, FillIsTheDefaultAndBuildsTheSameBytes)
{
    TempFolder folder;
    // Both descriptions end in this same text, which also closes the JSON object, so the fit entry
    // is all that differs between them.
    const std::string steps = R"("steps": [{"imageA": 1, "imageB": 1}, {"kind": "panZoom", "imageA": 1}]})";
    WriteText(folder / "plain.json", std::string(R"({"images": [{"file": ")") + kChelsea + R"("}], )" + steps);
    WriteText(folder / "fill.json",
              std::string(R"({"images": [{"file": ")") + kChelsea + R"(", "fit": "fill"}], )" + steps);
    ASSERT_EQ(RunShowtool({"build", folder / "plain.json", "-o", folder / "plain.bin"}).status, 0);
    ASSERT_EQ(RunShowtool({"build", folder / "fill.json", "-o", folder / "fill.bin"}).status, 0);
    EXPECT_EQ(ReadBytes(folder / "fill.bin"), ReadBytes(folder / "plain.bin"));
    const Show show = ReadPayload(folder / "plain.bin");
    // Equal bytes would also result if both files held the same wrong crop, so the crops
    // themselves are checked against the default.
    EXPECT_TRUE(SameCrop(show.steps[0]->cropA, CropRect{}));
    EXPECT_TRUE(SameCrop(show.steps[1]->cropB, CropRect{}));
}
