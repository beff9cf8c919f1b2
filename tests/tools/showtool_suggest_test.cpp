// showtool suggest on small photos of faces and of scenes, and the steps of
// a description that ask for suggested points.
#include "morph/mesh_builder.h"
#include "morph/mesh_folds.h"
#include "tests/support/released_fifo.h"
#include "tests/support/run_showtool.h"
#include "tools/photos/photo_io.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>

namespace {

using Json = nlohmann::json;

// Runs showtool and checks its exit status, its output and the files it writes. Suggest runs the
// subcommand and parses the JSON it prints; ExpectFractions and Y read coordinates out of that
// JSON, and BuiltStep turns its pairs into a mesh that FindMeshFolds can judge. Further down,
// build is given descriptions that ask for the same points, and extract reads them back for
// comparison with a direct run. Each test that writes files makes its own TempFolder, while the
// photos under kPhotos are shared and only read.
const std::string kPhotos = TEST_PHOTOS;

// A failed run is recorded with its error text and gives an empty object, because parsing the
// output of a failed run could throw and hide the real cause. The check is an EXPECT since gtest's
// ASSERT macros need a function that returns void.
Json Suggest(const std::vector<std::string>& args)
{
    std::vector<std::string> line = {"suggest"};
    line.insert(line.end(), args.begin(), args.end());
    const RunResult run = RunShowtool(line);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.status == 0 ? Json::parse(run.out) : Json::object();
}

// The mesh the programs build from a list of pairs as showtool prints it.
std::unique_ptr<MorphStep> BuiltStep(const Json& points)
{
    auto step = std::make_unique<MorphStep>();
    step->pointCount = static_cast<int32_t>(points.size());
    for (int32_t i = 0; i < step->pointCount; ++i) {
        // Each pair fills the same index in both arrays, so point i of A and point i of B stay
        // partners. JSON numbers are read as float here, while the other checks read double.
        step->pointsA[i] = {kPlacedPoint, points[i]["a"][0].get<float>(), points[i]["a"][1].get<float>()};
        step->pointsB[i] = {kPlacedPoint, points[i]["b"][0].get<float>(), points[i]["b"][1].get<float>()};
    }
    // BuildMesh comes after the count and both point lists are filled in, since those are what it
    // has to work from.
    BuildMesh(*step);
    return step;
}

// Both ends are allowed: a point exactly on an edge of the photo, 0 or 1, passes. A bad value
// prints the whole pair and the loop goes on, so one run shows all the bad pairs.
void ExpectFractions(const Json& points)
{
    for (const Json& pair : points) {
        for (const char* side : {"a", "b"}) {
            for (int32_t i = 0; i < 2; ++i) {
                const double value = pair[side][i].get<double>();
                EXPECT_TRUE(value >= 0 && value <= 1) << pair.dump();
            }
        }
    }
}

// The landmarks in the order the face suggestion gives them first: eye
// corners 36, 39, 42, 45, nose tip 30, mouth corners 48 and 54, chin 8.
enum FacePair {
    // The values count from 0 and serve directly as indexes into the points array, so their order
    // must match the order of the suggested pairs. Left and right are those of the picture: the
    // outer left corner has the smallest x of the four.
    kEyeOuterLeft,
    kEyeInnerLeft,
    kEyeInnerRight,
    kEyeOuterRight,
    kNoseTip,
    kMouthLeft,
    kMouthRight,
    kChin
};

// Index 1 of a point is y, which grows downwards: a smaller value is higher on the photo. The side
// is "a" or "b".
double Y(const Json& points, FacePair pair, const char* side)
{
    return points[static_cast<size_t>(pair)][side][1].get<double>();
}

}  // namespace

TEST(ShowtoolSuggest, FacesGiveLandmarksInTheirPlacesOnBothPhotos)
{
    // The face on hopper.jpg is about 110 pixels wide: too small for the
    // model as it is; the mouth must stay between the nose and the chin.
    const Json suggestion = Suggest({kPhotos + "/astronaut.jpg", kPhotos + "/hopper.jpg"});
    // These two are ASSERTs because everything below indexes points up to kChin, which is 7, and a
    // shorter list would make those reads invalid.
    ASSERT_EQ(suggestion["method"], "faces") << suggestion.dump();
    const Json& points = suggestion["points"];
    ASSERT_GE(points.size(), 30u) << suggestion.dump();
    ExpectFractions(points);
    for (const char* side : {"a", "b"}) {
        // Together the three comparisons force one strict order from left to right, so a mirrored
        // face or two swapped corners fail on the side that the message names.
        EXPECT_LT(points[kEyeOuterLeft][side][0], points[kEyeInnerLeft][side][0]) << side;
        EXPECT_LT(points[kEyeInnerLeft][side][0], points[kEyeInnerRight][side][0]) << side;
        EXPECT_LT(points[kEyeInnerRight][side][0], points[kEyeOuterRight][side][0]) << side;
        EXPECT_LT(Y(points, kEyeOuterLeft, side), Y(points, kNoseTip, side)) << side;
        for (FacePair mouth : {kMouthLeft, kMouthRight}) {
            EXPECT_LT(Y(points, kNoseTip, side), Y(points, mouth, side)) << side;
            // Nearer the nose than the chin, as on both faces.
            EXPECT_LT(Y(points, mouth, side) - Y(points, kNoseTip, side),
                      Y(points, kChin, side) - Y(points, mouth, side))
                << side << ": " << points.dump();
        }
    }
    // The astronaut's left eye (on the picture) and the mouth of Grace Hopper.
    EXPECT_NEAR(points[kEyeOuterLeft]["a"][0].get<double>(), 0.38, 0.03);
    // The tolerance is a fraction of the photo's height: any y from 0.17 to 0.23 passes.
    EXPECT_NEAR(points[kEyeOuterLeft]["a"][1].get<double>(), 0.20, 0.03);
    EXPECT_TRUE(FindMeshFolds(*BuiltStep(points)).empty());
}

TEST(ShowtoolSuggest, PointsAreFractionsOfTheCroppedPhotos)
{
    // The uncropped run is the reference: no landmark position is written down here, only how a
    // crop must move it.
    const Json whole = Suggest({kPhotos + "/astronaut.jpg", kPhotos + "/hopper.jpg"});
    // A crop is left, top, width, height in fractions of the photo. In A, x becomes (x - 0.25) /
    // 0.5 and y becomes y / 0.75, so a point at 0.38, 0.20 moves to about 0.26, 0.27. B keeps its
    // full width, so only its y changes: 0.55 becomes (0.55 - 0.25) / 0.75 = 0.4.
    const Json cropped = Suggest({kPhotos + "/astronaut.jpg", kPhotos + "/hopper.jpg", "--crop-a", "0.25,0,0.5,0.75",
                                  "--crop-b", "0,0.25,1,0.75"});
    ASSERT_EQ(cropped["method"], "faces") << cropped.dump();
    // 0.25 of 256 and of 300 are whole pixels: the crops keep the pixels as they are.
    for (FacePair pair : {kEyeOuterLeft, kNoseTip, kMouthRight}) {
        // The tolerance is measured in the cropped photo: 0.02 of a crop half as wide is 0.01 of
        // the whole photo's width.
        EXPECT_NEAR(cropped["points"][pair]["a"][0].get<double>(),
                    (whole["points"][pair]["a"][0].get<double>() - 0.25) / 0.5, 0.02);
        EXPECT_NEAR(cropped["points"][pair]["a"][1].get<double>(), whole["points"][pair]["a"][1].get<double>() / 0.75,
                    0.02);
        EXPECT_NEAR(cropped["points"][pair]["b"][1].get<double>(),
                    (whole["points"][pair]["b"][1].get<double>() - 0.25) / 0.75, 0.02);
    }
}

TEST(ShowtoolSuggest, ScenesGiveWellSpreadMatchedFeatures)
{
    const Json suggestion = Suggest({kPhotos + "/graf1.jpg", kPhotos + "/graf3.jpg"});
    ASSERT_EQ(suggestion["method"], "features") << suggestion.dump();
    const Json& points = suggestion["points"];
    EXPECT_GE(points.size(), 12u) << suggestion.dump();
    EXPECT_LE(points.size(), 40u) << suggestion.dump();
    ExpectFractions(points);
    for (size_t i = 0; i < points.size(); ++i) {
        // Starting at i + 1 compares each two points once and keeps a point from being measured
        // against itself, which would give 0.
        for (size_t j = i + 1; j < points.size(); ++j) {
            const double dx = points[i]["a"][0].get<double>() - points[j]["a"][0].get<double>();
            const double dy = points[i]["a"][1].get<double>() - points[j]["a"][1].get<double>();
            // The distance is taken in fractions of photo A, not in pixels. Points at 0.10, 0.20
            // and 0.13, 0.24 are 0.05 apart and pass; the limit lies slightly below 0.05 so that
            // rounded coordinates do not fail it. The spread in B is not checked.
            EXPECT_GE(std::hypot(dx, dy), 0.0499) << i << " and " << j;
        }
    }
    EXPECT_TRUE(FindMeshFolds(*BuiltStep(points)).empty());
    // The same run gives the same pairs.
    EXPECT_EQ(Suggest({kPhotos + "/graf1.jpg", kPhotos + "/graf3.jpg"}), suggestion);
}

TEST(ShowtoolSuggest, PhotosThatShareNothingGiveNoPairs)
{
    // Two aerial views of different parts of a town, and a cat and a cup.
    for (const auto& [a, b] : {std::pair{kPhotos + "/aero1.jpg", kPhotos + "/aero3.jpg"},
                               std::pair{std::string(DEMO_FOLDER) + "/photos/chelsea.png",
                                         std::string(DEMO_FOLDER) + "/photos/coffee.png"}}) {
        // Finding nothing is a result and not an error: Suggest also expects status 0 here. The
        // whole object is compared, so an extra field would fail as well.
        EXPECT_EQ(Suggest({a, b}), Json::parse(R"({"method": "none", "points": []})")) << a;
    }
}

TEST(ShowtoolSuggest, RefusesBadCropsAndPhotos)
{
    const std::string a = kPhotos + "/aero1.jpg";
    // Among these are too few and too many numbers, a width of 0, a crop that runs past the right
    // edge (0.5 + 0.6 = 1.1), a letter in place of a number and a letter after a valid one.
    for (const std::string crop : {"0,0,1", "0,0,1,1,1", "0,0,0,1", "0.5,0,0.6,1", "a,0,1,1", "0,0,1,1x", ""}) {
        const RunResult run = RunShowtool({"suggest", a, a, "--crop-b", crop});
        // Status 2 stands for a wrong command line, here and for the missing second photo below;
        // photos that cannot be read give 1.
        EXPECT_EQ(run.status, 2) << crop;
        EXPECT_NE(run.err.find("--crop-b must be L,T,W,H"), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunShowtool({"suggest", a}).status, 2);

    // Refused before a byte of the photo is decoded: no wait on a FIFO, no
    // memory for a picture larger than suggest reads.
    TempFolder folder;
    // Declared after folder, so it is destroyed first, while the directory still exists. A plain
    // open of a FIFO for reading blocks until a writer comes, so a tool that opened it that way
    // would hang the test.
    const ReleasedFifo fifo(folder / "fifo.png");
    // The last picture has 16384 x 16384 = 268435456 pixels, four times the limit in its message.
    const struct {
        std::string photo;
        std::string expected;
    } photos[] = {
        {kPhotos + "/none.jpg", "none.jpg: cannot open the photo (No such file or directory)"},
        {folder / "fifo.png", "fifo.png: not a regular file, so no photo"},
        {kPhotos + "/blank-16384-one-bit.png",
         "blank-16384-one-bit.png: the picture is 16384 x 16384 pixels, more than the 67108864 read here"},
    };
    for (const auto& [photo, expected] : photos) {
        const RunResult run = RunShowtool({"suggest", a, photo});
        EXPECT_EQ(run.status, 1) << photo;
        // Only a part of the error is compared, since the folder in front of the file name differs
        // between machines and runs.
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    }
}

TEST(ShowtoolSuggest, BuildFillsStepsThatAskAndExtractWritesThePairs)
{
    TempFolder folder;
    // The photo paths are pasted into the JSON as they are, so they must hold no quote or
    // backslash. The first step names no kind and is a morph; the second is a warp, so both kinds
    // that take pairs are covered.
    WriteText(folder / "show.json", R"({"images": [{"file": ")" + kPhotos + R"(/astronaut.jpg"}, {"file": ")" +
                                        kPhotos +
                                        R"(/hopper.jpg"}],
        "steps": [{"imageA": 1, "imageB": 2, "points": "suggest"}, {"kind": "warp", "imageA": 1, "imageB": 2, "points": "suggest"}]})");
    const RunResult build = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"});
    ASSERT_EQ(build.status, 0) << build.err;
    // The text ends at the bracket, which leaves open what is printed inside it.
    EXPECT_NE(build.out.find("step 0: points suggested by faces ("), std::string::npos) << build.out;
    EXPECT_NE(build.out.find("step 1: points suggested by faces ("), std::string::npos) << build.out;
    EXPECT_EQ(build.err.find("mesh folds"), std::string::npos) << build.err;

    ASSERT_EQ(RunShowtool({"extract", folder / "show.bin", "-o", folder / "out"}).status, 0);
    std::ifstream file(folder / "out/show.json");
    const Json extracted = Json::parse(file);
    const Json direct = Suggest({kPhotos + "/astronaut.jpg", kPhotos + "/hopper.jpg"});
    for (size_t step = 0; step < 2; ++step) {
        // The pairs have gone through the payload and back, yet must equal the direct ones
        // exactly: storing them may not change a printed digit.
        EXPECT_EQ(extracted["steps"][step]["points"], direct["points"]) << step;
    }
}

TEST(ShowtoolSuggest, RefusesSuggestionsWhereNoPairsCanBe)
{
    TempFolder folder;
    // A fragment without the outer braces, so that each description below can add its own steps to
    // the same image list.
    const std::string images = R"("images": [{"file": ")" + kPhotos + R"(/aero1.jpg"}])";
    WriteText(folder / "pan.json",
              "{" + images + R"(, "steps": [{"kind": "panZoom", "imageA": 1, "points": "suggest"}]})");
    const RunResult pan = RunShowtool({"build", folder / "pan.json", "-o", folder / "pan.bin"});
    EXPECT_EQ(pan.status, 1);
    EXPECT_NE(pan.err.find("step 0: points \"suggest\" is for a morph or a warp"), std::string::npos) << pan.err;
    WriteText(folder / "warp.json",
              "{" + images + R"(, "steps": [{"kind": "warp", "imageA": 1, "points": "suggest"}]})");
    // A warp may do without imageB, but suggested pairs need two pictures to match, so here the
    // build fails instead of warning.
    const RunResult warp = RunShowtool({"build", folder / "warp.json", "-o", folder / "warp.bin"});
    EXPECT_EQ(warp.status, 1);
    EXPECT_NE(warp.err.find("give imageB"), std::string::npos) << warp.err;
}

TEST(ShowtoolMeshFolds, BuildWarnsOfAFoldingMeshAndMeshDrawsItsTriangles)
{
    TempFolder folder;
    // Five pairs that stay, and one that crosses the picture between A and B.
    WriteText(folder / "show.json", R"({"images": [{"file": ")" + kPhotos + R"(/aero1.jpg"}],
        "steps": [{"imageA": 1, "imageB": 1, "points": [
            {"a": [0.3, 0.3], "b": [0.3, 0.3]}, {"a": [0.7, 0.3], "b": [0.7, 0.3]},
            {"a": [0.7, 0.7], "b": [0.7, 0.7]}, {"a": [0.3, 0.7], "b": [0.3, 0.7]},
            {"a": [0.5, 0.5], "b": [0.5, 0.5]}, {"a": [0.15, 0.5], "b": [0.9, 0.5]}]}]})");
    // Folding is a warning: the build still gives status 0 and writes the payload that the mesh
    // command reads below.
    const RunResult build = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_NE(build.err.find("step 0: the mesh folds ("), std::string::npos) << build.err;
    EXPECT_NE(build.err.find("crossing edges in A"), std::string::npos) << build.err;
    EXPECT_NE(build.err.find("pairs involved: "), std::string::npos) << build.err;
    // Pairs are counted from 0, so 5 is the sixth one, which moves from x 0.15 to 0.9 past the
    // points that stay.
    EXPECT_NE(build.err.find(", 5"), std::string::npos) << build.err;

    const RunResult mesh = RunShowtool({"mesh", folder / "show.bin", "--step", "0", "--png", folder / "mesh"});
    ASSERT_EQ(mesh.status, 0) << mesh.err;
    EXPECT_NE(mesh.out.find("the mesh folds: "), std::string::npos) << mesh.out;
    // Folded triangles are drawn in magenta on picture A, where the mesh folds.
    const auto picture = ReadPhoto(folder / "mesh/mesh-a.png");
    int32_t magenta = 0;
    for (int32_t y = 0; y < picture->height; ++y) {
        for (int32_t x = 0; x < picture->width; ++x) {
            const uint8_t* pixel = picture->PixelAddress(x, y);
            // The comparison adds 1 or 0. Only pure 255, 0, 255 counts, so a blended edge pixel is
            // left out.
            magenta += pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
        }
    }
    // More than 100 pixels means filled areas and not a few stray dots.
    EXPECT_GT(magenta, 100);
}
