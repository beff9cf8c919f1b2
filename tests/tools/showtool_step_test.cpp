// showtool mesh and prepare on steps whose results are known.
#include "show/show_file_reader.h"
#include "tests/support/sample_show.h"
#include "tests/tools/run_showtool.h"
#include "tools/payload_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>

namespace {

using Json = nlohmann::json;

// The sample show with a step 2 that has no key points.
std::vector<uint8_t> PayloadWithPlainStep()
{
    // The sample stays in scope until the payload is written, as show is only a reference into it.
    auto sample = MakeSampleShow();
    Show& show = sample->show;
    // A fresh MorphStep replaces whatever the sample had in slot 2, so the fields not set here
    // keep their defaults. With stepCount at 3 the valid steps are 0 to 2, the range that the
    // refusal test expects to read in the message.
    show.steps[2] = std::make_unique<MorphStep>();
    show.steps[2]->kind = 1;
    show.steps[2]->imageA = 1;
    show.stepCount = 3;
    return WritePayload(show, nullptr, 21);
}

// The picture of a PNG, read back through a payload that showtool builds from it.
std::unique_ptr<Raster> PictureOfPng(const std::string& png)
{
    // The folder goes away with this call, so the picture has to be read into memory before the
    // return. The path is pasted into the JSON unescaped and must hold no quote or backslash.
    TempFolder folder;
    WriteText(folder / "show.json", R"({"images": [{"file": ")" + png + R"("}], "steps": [{}]})");
    // EXPECT instead of ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_EQ(RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"}).status, 0);
    PayloadReader stream;
    Show show;
    EXPECT_TRUE(stream.Open((folder / "show.bin").c_str()));
    EXPECT_TRUE(ShowFileReader().ReadShow(stream, show, nullptr));
    // The first image of a description lands in slot 1. Moving it out lets it outlive the local
    // Show.
    return std::move(show.images[1]);
}

// Compares row by row, width * 3 bytes each, so bytes that may follow the pixels of a row do not
// count.
bool SamePixels(const Raster& a, const Raster& b)
{
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int32_t y = 0; y < a.height; ++y) {
        if (std::memcmp(a.PixelAddress(0, y), b.PixelAddress(0, y), static_cast<size_t>(a.width) * 3) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(ShowtoolPrepare, WritesTheChangedFramePicturesInTrueColours)
{
    TempFolder folder;
    auto sample = MakeSampleShow();
    Show& show = sample->show;
    // Without a crop on A and adjustments on B, preparing has nothing to alter, which the pixel
    // comparison with images 1 and 3 relies on.
    show.steps[0]->cropA = CropRect{};
    show.steps[0]->adjustB = ImageAdjustments{};
    WriteBytes(folder / "show.bin", WritePayload(show, nullptr, 21));

    const RunResult morph = RunShowtool({"prepare", folder / "show.bin", "--step", "0", "-o", folder / "morph"});
    ASSERT_EQ(morph.status, 0) << morph.err;
    EXPECT_NE(morph.out.find("frameRasterA changed"), std::string::npos) << morph.out;
    EXPECT_NE(morph.out.find("frameRasterB changed"), std::string::npos) << morph.out;
    // Neutral adjustments, whole crops, small pictures: the pictures themselves.
    EXPECT_TRUE(SamePixels(*PictureOfPng(folder / "morph/frame-a.png"), *show.images[1]));
    EXPECT_TRUE(SamePixels(*PictureOfPng(folder / "morph/frame-b.png"), *show.images[3]));

    // Each side is fitted into the texture edge on its own.
    const RunResult small =
        RunShowtool({"prepare", folder / "show.bin", "--step", "0", "--edge", "4", "-o", folder / "s"});
    // The heights differ, 3 and 4, so a size worked out once and used for both sides would fail
    // here.
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_NE(small.out.find("frame-a.png (4 x 3)"), std::string::npos) << small.out;
    EXPECT_NE(small.out.find("frame-b.png (4 x 4)"), std::string::npos) << small.out;

    // A folder of its own: the morph run has already written a frame-b.png, which would upset the
    // check that a warp writes none.
    const RunResult warp = RunShowtool({"prepare", folder / "show.bin", "--step", "1", "-o", folder / "warp"});
    ASSERT_EQ(warp.status, 0) << warp.err;
    EXPECT_NE(warp.out.find("frameRasterB unchanged"), std::string::npos) << warp.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "warp/frame-a.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "warp/frame-b.png"));
}

TEST(ShowtoolMesh, PrintsPointsAndTriangles)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadWithPlainStep());

    const RunResult plain = RunShowtool({"mesh", folder / "show.bin", "--step", "2", "--json"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The leading 2 marks a point that comes from no pair; live pairs carry 0. The corners go
    // round the square, and triangles 0-1-3 and 1-2-3 share the diagonal 1-3.
    const Json corners = Json::parse(R"([[2, 0.0, 0.0], [2, 1.0, 0.0], [2, 1.0, 1.0], [2, 0.0, 1.0]])");
    EXPECT_EQ(
        Json::parse(plain.out),
        (Json{{"pointCount", 4}, {"pointsA", corners}, {"pointsB", corners}, {"triangles", {{0, 1, 3}, {1, 2, 3}}}}));

    // Step 0 has three pairs, one marked deleted: it is dropped before the mesh is built.
    const RunResult morph = RunShowtool({"mesh", folder / "show.bin", "--step", "0", "--json"});
    ASSERT_EQ(morph.status, 0) << morph.err;
    const Json mesh = Json::parse(morph.out);
    // Two live pairs fill places 0 and 1 on both sides, so the first added point stands at place
    // 2.
    EXPECT_EQ(mesh["pointsA"][0], Json::parse("[0, 0.25, 0.3]"));
    EXPECT_EQ(mesh["pointsA"][1], Json::parse("[0, 0.75, 0.3]"));
    EXPECT_EQ(mesh["pointsB"][1], Json::parse("[0, 0.7, 0.25]"));
    EXPECT_EQ(mesh["pointsA"][2][0], 2) << "corner and border points follow the live pairs";
    EXPECT_EQ(mesh["pointsA"].size(), mesh["pointCount"]);
    EXPECT_FALSE(mesh["triangles"].empty());
}

TEST(ShowtoolMesh, RefusesAStepTheShowDoesNotHave)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadWithPlainStep());
    // Step 3 is the first one past the end. It ends with status 1, while -1 gets status 2, like a
    // malformed option.
    const RunResult run = RunShowtool({"mesh", folder / "show.bin", "--step", "3", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("show.bin: has no step 3 (steps 0..2)"), std::string::npos) << run.err;
    EXPECT_EQ(RunShowtool({"mesh", folder / "show.bin", "--step", "-1", "--json"}).status, 2);
}
