// showtool mesh and prepare on steps whose results are known.
#include "show/payload_writer.h"
#include "show/show_file_reader.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"
#include "tests/support/uniform_raster.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <filesystem>

namespace {

using Json = nlohmann::json;

// The sample show with a step 2 that has no key points.
std::vector<uint8_t> PayloadWithPlainStep()
{
    auto sample = MakeSampleShow();
    // Only a reference into the sample, which must therefore live until the payload is written.
    Show& show = sample->show;
    show.steps[2] = std::make_unique<MorphStep>();
    // Kind 1 is a warp: one picture, no imageB and no key points.
    show.steps[2]->kind = 1;
    show.steps[2]->imageA = 1;
    // The count is a field of its own and has to follow a step set by hand.
    show.stepCount = 3;
    return WritePayload(show, nullptr, 21);
}

// The picture of a PNG, read back through a payload that showtool builds from it.
std::unique_ptr<Raster> PictureOfPng(const std::string& png)
{
    TempFolder folder;
    // The path goes into the JSON unescaped, so it must hold no quotes or backslashes. It has to
    // be a full path, since this description lies in another folder than the PNG. One step left to
    // its defaults completes the show.
    WriteText(folder / "show.json", R"({"images": [{"file": ")" + png + R"("}], "steps": [{}]})");
    EXPECT_EQ(RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"}).status, 0);
    PayloadReader stream;
    Show show;
    EXPECT_TRUE(stream.Open((folder / "show.bin").c_str()));
    EXPECT_TRUE(ShowFileReader().ReadShow(stream, show, nullptr));
    // The only image is slot 1; moving it out lets it outlive the show.
    return std::move(show.images[1]);
}

// Sizes are compared first, since the loop reads both pictures with the width and height of a.
// Rows are compared one at a time over width * 3 bytes, so padding at the end of a row does not
// count: a row of 7 pixels is compared over 21 bytes.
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
    // The sample crops picture A and adjusts picture B. Both are reset here, or the prepared
    // pictures could not equal the originals.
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
    ASSERT_EQ(small.status, 0) << small.err;
    // The two pictures need not end up the same size: within an edge of 4, A becomes 4 x 3 and B 4
    // x 4.
    EXPECT_NE(small.out.find("frame-a.png (4 x 3)"), std::string::npos) << small.out;
    EXPECT_NE(small.out.find("frame-b.png (4 x 4)"), std::string::npos) << small.out;

    const RunResult warp = RunShowtool({"prepare", folder / "show.bin", "--step", "1", "-o", folder / "warp"});
    ASSERT_EQ(warp.status, 0) << warp.err;
    // A warp has no second picture to prepare, so the command succeeds and leaves frame-b.png out.
    EXPECT_NE(warp.out.find("frameRasterB unchanged"), std::string::npos) << warp.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "warp/frame-a.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "warp/frame-b.png"));
}

TEST(ShowtoolMesh, PrintsPointsAndTriangles)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadWithPlainStep());

    // JSON is the default; --json stays for scripts that give it.
    Json corners = Json::array();
    // The corners run round the picture from (0, 0), which gives them the numbers 0 to 3. The
    // triangles {0, 1, 3} and {1, 2, 3} below share the diagonal from (1, 0) to (0, 1).
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
        corners.push_back({{"added", true}, {"x", x}, {"y", y}});
    }
    for (const char* json : {"", "--json"}) {
        std::vector<std::string> args = {"mesh", folder / "show.bin", "--step", "2"};
        // The empty string stands for no option and must not be passed on as an empty argument.
        if (*json != 0) {
            args.push_back(json);
        }
        const RunResult plain = RunShowtool(args);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(
            Json::parse(plain.out),
            (Json{
                {"pointCount", 4}, {"pointsA", corners}, {"pointsB", corners}, {"triangles", {{0, 1, 3}, {1, 2, 3}}}}));
    }

    // Step 0 has three pairs, one marked deleted: it is dropped before the mesh is built.
    const RunResult morph = RunShowtool({"mesh", folder / "show.bin", "--step", "0"});
    ASSERT_EQ(morph.status, 0) << morph.err;
    const Json mesh = Json::parse(morph.out);
    // Coordinates must be printed as short decimals: 0.3f widened to a double is about
    // 0.3000000119 and would not equal the 0.3 parsed here.
    EXPECT_EQ(mesh["pointsA"][0], Json::parse(R"({"pair": 0, "x": 0.25, "y": 0.3})"));
    EXPECT_EQ(mesh["pointsA"][1], Json::parse(R"({"pair": 1, "x": 0.75, "y": 0.3})"));
    EXPECT_EQ(mesh["pointsB"][1], Json::parse(R"({"pair": 1, "x": 0.7, "y": 0.25})"));
    // Two live pairs take the indices 0 and 1, so the first added point is at 2.
    EXPECT_EQ(mesh["pointsA"][2]["added"], true) << "corner and border points follow the live pairs";
    EXPECT_EQ(mesh["pointsA"].size(), mesh["pointCount"]);
    EXPECT_FALSE(mesh["triangles"].empty());
}

TEST(ShowtoolMesh, NumbersKeyPointsByTheirPairInTheShow)
{
    TempFolder folder;
    auto sample = MakeSampleShow();
    MorphStep& morph = *sample->show.steps[0];
    // The deleted pair is now the first one, so a point's place in the mesh and its pair number
    // differ: index 0 is pair 1 and index 1 is pair 2. Only the states of side A are set, and they
    // decide for side B as well.
    morph.pointsA[0].state = kMarkedPoint;
    morph.pointsA[2].state = kPlacedPoint;
    WriteBytes(folder / "show.bin", WritePayload(sample->show, nullptr, 21));

    const RunResult run = RunShowtool({"mesh", folder / "show.bin", "--step", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json mesh = Json::parse(run.out);
    EXPECT_EQ(mesh["pointsA"][0]["pair"], 1);
    EXPECT_EQ(mesh["pointsA"][1]["pair"], 2);
    EXPECT_EQ(mesh["pointsB"][1], Json::parse(R"({"pair": 2, "x": 0.55, "y": 0.75})"));
    // Added points belong to no pair and must not have the key at all.
    EXPECT_EQ(mesh["pointsA"][2].count("pair"), 0u);
}

namespace {

// A morph of two grey pictures with one live pair (a deleted one before it),
// a pan and zoom, and a morph without its picture B.
std::vector<uint8_t> PayloadForMeshPictures()
{
    Show show;
    show.frameRateIndex = 3;
    show.canvasWidth = 64;
    show.canvasHeight = 48;
    show.imageCount = 3;
    // 65 x 49 has 64 and 48 steps between its outermost pixels, and 33 x 33 has 32, so the key
    // points fall on whole pixels.
    show.images[1] = UniformRaster(65, 49, 100, 100, 100);
    show.images[2] = UniformRaster(33, 33, 60, 60, 60);
    show.stepCount = 3;
    for (int i = 0; i < 3; ++i) {
        show.steps[i] = std::make_unique<MorphStep>();
        show.steps[i]->imageA = 1;
    }
    MorphStep& morph = *show.steps[0];
    // Only step 0 gets a picture B; step 2 stays a morph without one.
    morph.imageB = 2;
    morph.pointCount = 2;
    // The deleted pair comes first so that the live one is number 1 and not 0 in the drawing.
    morph.pointsA[0] = {kMarkedPoint, 0.1f, 0.1f};
    morph.pointsB[0] = {kMarkedPoint, 0.1f, 0.1f};
    morph.pointsA[1] = {kPlacedPoint, 0.5f, 0.5f};
    morph.pointsB[1] = {kPlacedPoint, 0.25f, 0.75f};
    show.steps[1]->kind = 2;
    return WritePayload(show, nullptr, 21);
}

// The colour of a pixel counted from the top-left corner, as red, green, blue.
std::array<int, 3> ColourAt(const Raster& picture, int32_t x, int32_t y)
{
    // Rasters store blue, green, red, so the bytes are returned in reverse. x and y must lie
    // inside the picture.
    const uint8_t* p = picture.PixelAddress(x, y);
    return {p[2], p[1], p[0]};
}

}  // namespace

TEST(ShowtoolMesh, DrawsTheMeshOverThePreparedPictures)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadForMeshPictures());
    const RunResult run = RunShowtool({"mesh", folder / "show.bin", "--step", "0", "--png", folder / "m"});
    ASSERT_EQ(run.status, 0) << run.err;
    // One key point joined to the four corners makes four triangles; the deleted pair is not
    // counted.
    EXPECT_NE(run.out.find("mesh-a.png (65 x 49): pointsA on picture A, 1 key points, 4 triangles"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("pointCount"), std::string::npos) << "no JSON unless asked for";

    const std::array<int, 3> grey = {100, 100, 100};
    const std::array<int, 3> edge = {255, 230, 0};
    const std::array<int, 3> keyPoint = {255, 40, 40};
    const auto a = PictureOfPng(folder / "m/mesh-a.png");
    ASSERT_EQ(a->width, 65);
    // 0.5 * 64 = 32 and 0.5 * 48 = 24.
    EXPECT_EQ(ColourAt(*a, 32, 24), keyPoint) << "the key point at (0.5, 0.5)";
    // Halfway between (0, 0) and (32, 24).
    EXPECT_EQ(ColourAt(*a, 16, 12), edge) << "the edge from the top-left corner to the key point";
    EXPECT_EQ(ColourAt(*a, 32, 0), edge) << "the top border";
    // At x = 10 the edges from the two left corners pass at y = 7.5 and y = 40.5, so y = 30 is
    // clear of both.
    EXPECT_EQ(ColourAt(*a, 10, 30), grey) << "inside a triangle";
    // This pixel is also on the edge to the bottom-right corner, 8 across and 6 down from the key
    // point, so the number has to lie on top of the edges.
    EXPECT_EQ(ColourAt(*a, 40, 30), (std::array<int, 3>{255, 255, 255})) << "its pair number 1 below to the right";

    const auto b = PictureOfPng(folder / "m/mesh-b.png");
    ASSERT_EQ(b->width, 33);
    // 0.25 * 32 = 8 and 0.75 * 32 = 24.
    EXPECT_EQ(ColourAt(*b, 8, 24), keyPoint) << "the key point at (0.25, 0.75) on picture B";
    EXPECT_EQ(ColourAt(*b, 16, 4), (std::array<int, 3>{60, 60, 60}));

    // --json prints the mesh as well.
    const RunResult both = RunShowtool({"mesh", folder / "show.bin", "--step", "0", "--png", folder / "j", "--json"});
    ASSERT_EQ(both.status, 0) << both.err;
    // The lines about the pictures come first, so parsing starts at the first brace.
    EXPECT_EQ(Json::parse(both.out.substr(both.out.find('{')))["pointsA"][0]["pair"], 1);
}

TEST(ShowtoolMesh, DrawsOnlyThePicturesAStepHas)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadForMeshPictures());

    const RunResult panZoom = RunShowtool({"mesh", folder / "show.bin", "--step", "1", "--png", folder / "p"});
    // Status 1 is a request this show cannot meet; status 2, further down, is a command line that
    // is wrong for any show.
    EXPECT_EQ(panZoom.status, 1);
    EXPECT_NE(panZoom.err.find("step 1 pans and zooms; it draws no mesh"), std::string::npos) << panZoom.err;

    const RunResult noB = RunShowtool({"mesh", folder / "show.bin", "--step", "2", "--png", folder / "n"});
    // A missing picture B is reported but is no failure, as mesh-a.png can still be drawn.
    ASSERT_EQ(noB.status, 0) << noB.err;
    EXPECT_NE(noB.out.find("mesh-b.png not written: the step has no picture B"), std::string::npos) << noB.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "n/mesh-a.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "n/mesh-b.png"));

    const RunResult edge = RunShowtool({"mesh", folder / "show.bin", "--step", "0", "--edge", "8"});
    EXPECT_EQ(edge.status, 2);
    EXPECT_NE(edge.err.find("--edge goes with --png"), std::string::npos) << edge.err;
}

TEST(ShowtoolMesh, RefusesAStepTheShowDoesNotHave)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadWithPlainStep());
    // The steps are 0 to 2, so 3 is the first number past the end.
    const RunResult run = RunShowtool({"mesh", folder / "show.bin", "--step", "3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("show.bin: has no step 3 (steps 0..2)"), std::string::npos) << run.err;
    // No show can have a step -1, so this is a usage error and not a fault of the payload.
    EXPECT_EQ(RunShowtool({"mesh", folder / "show.bin", "--step", "-1", "--json"}).status, 2);
}
