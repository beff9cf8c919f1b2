// showtool new: a show from photos and folders of photos, faces aligned.
#include "morph/rotate.h"
#include "tests/support/picture_helpers.h"
#include "tests/support/run_showtool.h"
#include "tests/tools/phone_photos.h"
#include "tools/photos/photo_io.h"
#include "tools/suggest/face_landmarks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using Json = nlohmann::json;

// A missing or malformed file makes the parser throw, which ends the running test as a failure, so
// callers need not check the result.
Json ReadJson(const std::string& path)
{
    std::ifstream file(path);
    return Json::parse(file);
}

// The photo scaled to `side` pixels wide, laid at (x, y) on a plain
// background of width x height.
std::unique_ptr<Raster> Placed(const Raster& photo, int32_t side, int32_t width, int32_t height, int32_t x, int32_t y)
{
    // The copy is scaled, so the caller's photo stays as it was and can be placed again at another
    // size. The new height keeps the photo's aspect, rounded down.
    Raster scaled(photo);
    scaled.Resize(side, side * photo.height / photo.width);
    auto picture = std::make_unique<Raster>(width, height);
    // Filled row by row through PixelAddress, as rows may be further apart than their pixels take
    // up. Three equal bytes per pixel make a plain grey.
    for (int32_t row = 0; row < height; ++row) {
        std::memset(picture->PixelAddress(0, row), 90, static_cast<size_t>(width) * 3);
    }
    // What reaches past the bottom or the right edge is cut off. The position itself is not
    // checked: x and y must not be negative and x must not exceed width, or the column count turns
    // negative and becomes a huge size in memcpy.
    for (int32_t row = 0; row < scaled.height && y + row < height; ++row) {
        const int32_t columns = std::min(scaled.width, width - x);
        std::memcpy(picture->PixelAddress(x, y + row), scaled.PixelAddress(0, row), static_cast<size_t>(columns) * 3);
    }
    return picture;
}

// Three face photos of different sizes, the faces at different places and
// sizes, one tilted, as a phone and the web save them: a JPEG tagged to be
// turned a quarter clockwise, a HEIC and a WebP.
void WriteFacePhotos(const std::string& folder)
{
    const auto astronaut = ReadPhoto(TEST_PHOTOS "/astronaut.jpg");
    const auto hopper = ReadPhoto(TEST_PHOTOS "/hopper.jpg");
    auto tilted = Placed(*astronaut, 300, 480, 640, 120, 200);
    Rotate(*tilted, 12);
    // The 6 is passed twice on purpose: once to lay out the stored pixels for that orientation and
    // once as the tag in the file. With only one of them the face would not come out upright. The
    // first letters of the three file names give the order a, b, c that the tests expect.
    WriteJpeg(*StoredForOrientation(*tilted, 6), folder + "/a-turned.jpg", 6);
    WriteHeic(*Placed(*hopper, 256, 700, 500, 400, 40), folder + "/b-phone.heic");
    WriteWebp(*Placed(*astronaut, 420, 420, 420, 0, 0), folder + "/c-web.webp");
}

struct EyesAt {
    double x = 0;  // fractions of the canvas
    double y = 0;
    double degrees = 0;  // of the line from the left eye to the right, clockwise
};

// Where the eyes' midpoint of the face in a prepared picture lies, as
// fractions of the picture (the picture fills the canvas).
EyesAt EyesOfPicture(const std::string& path)
{
    const auto picture = ReadPhoto(path);
    const auto face = FindFace(*picture);
    // A picture without a face is recorded as a failure and reported as eyes at 0, 0; the test
    // then goes on to its remaining checks.
    if (!face) {
        ADD_FAILURE() << path << ": no face";
        return {};
    }
    const auto landmarks = FaceLandmarks(*picture, *face);
    EyesAt eyes;
    double dx = 0;
    double dy = 0;
    // Points 36 to 41 are one eye and 42 to 47 the other. Dividing by 12 gives the mean of both
    // eyes, and dividing by 6 with opposite signs gives the second eye's mean minus the first's.
    // The midpoint is scaled to fractions of the picture, but dx and dy stay in pixels, because
    // separate scaling of the axes would distort the angle.
    for (int32_t i = 36; i < 48; ++i) {
        eyes.x += landmarks[i].x / 12 / picture->width;
        eyes.y += landmarks[i].y / 12 / picture->height;
        dx += (i < 42 ? -landmarks[i].x : landmarks[i].x) / 6;
        dy += (i < 42 ? -landmarks[i].y : landmarks[i].y) / 6;
    }
    // Rows count downwards, so a positive angle is a clockwise tilt: dx = 100 and dy = 10 give
    // about 5.7 degrees.
    eyes.degrees = std::atan2(dy, dx) * 180 / 3.14159265358979;
    return eyes;
}

}  // namespace

TEST(ShowtoolNew, AFolderOfFacesGivesAStepForEachFollowingPairWithFacePairs)
{
    TempFolder folder;
    WriteFacePhotos(folder.path());
    // The second round runs on the same folder, which by then also holds show.json and show.bin.
    // The count of three images shows that these are not taken for photos.
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "--loop" : "no loop");
        std::vector<std::string> args = {"new", folder.path(), "-o", folder / "show.json"};
        if (loop) {
            args.push_back("--loop");
        }
        const RunResult run = RunShowtool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json show = ReadJson(folder / "show.json");
        ASSERT_EQ(show["images"].size(), 3u);
        EXPECT_EQ(show["images"][0]["file"], "a-turned.jpg");
        EXPECT_EQ(show["images"][1]["file"], "b-phone.heic");
        EXPECT_EQ(show["images"][2]["file"], "c-web.webp");
        EXPECT_EQ(show["loop"], loop);
        // A panel record, which the player needs and the screen saver leaves.
        EXPECT_EQ(show["panel"], Json::object());
        const Json& steps = show["steps"];
        // Three photos make two steps, and the loop adds a third that leads from the last photo
        // back to the first.
        ASSERT_EQ(steps.size(), loop ? 3u : 2u);
        for (size_t i = 0; i < steps.size(); ++i) {
            // Steps count from 0 but image numbers from 1. The remainder closes the ring: i = 0
            // leads to image 2, i = 1 to image 3 and i = 2 back to image 1.
            EXPECT_EQ(steps[i]["imageA"], i + 1);
            EXPECT_EQ(steps[i]["imageB"], (i + 1) % 3 + 1);
            EXPECT_GE(steps[i]["points"].size(), 40u) << "step " << i;
            // No timing options were given, so these are the values the command writes by itself.
            EXPECT_EQ(steps[i]["pauseAfter"], 1);
            EXPECT_EQ(steps[i]["duration"], 3);
        }
        EXPECT_NE(run.out.find("faces aligned"), std::string::npos) << run.out;
        EXPECT_EQ(RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"}).status, 0);
    }
}

TEST(ShowtoolNew, AlignedEyesLieAtTheSamePlaceOfTheCanvasInEveryPicture)
{
    TempFolder folder;
    WriteFacePhotos(folder.path());
    // With the loop, each of the three photos is the imageA of one step and the imageB of another.
    // The search for the limiting photo's cropA below relies on this.
    const RunResult made = RunShowtool({"new", folder.path(), "-o", folder / "show.json", "--loop"});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"}).status, 0);
    const Json show = ReadJson(folder / "show.json");
    // The photo named as limiting the face's size gives a crop that reaches
    // its edge.
    const size_t limits = made.out.find(" limits the face's size");
    ASSERT_NE(limits, std::string::npos) << made.out;
    // The file name is cut out of the message: it runs from after the last slash before the phrase
    // up to the phrase itself, so a path ending in /b-phone.heic gives b-phone.heic.
    const size_t named = made.out.rfind('/', limits) + 1;
    const std::string limiting = made.out.substr(named, limits - named);
    bool reachesTheEdge = false;
    for (const Json& step : show["steps"]) {
        if (show["images"][step["imageA"].get<size_t>() - 1]["file"] == limiting) {
            const Json& crop = step["cropA"];
            const double left = crop["left"], top = crop["top"], width = crop["width"], height = crop["height"];
            // These are the four margins around the crop, as fractions of the photo. A crop with
            // left 0.1 and width 0.9 has no margin on the right, so the smallest is 0 and the crop
            // touches the edge.
            reachesTheEdge = std::min({left, top, 1 - left - width, 1 - top - height}) < 0.005;
        }
    }
    EXPECT_TRUE(reachesTheEdge) << limiting << " limits the face but its crop lies inside it";
    const double aspect = show["canvasHeight"].get<double>() / show["canvasWidth"].get<double>();
    std::optional<EyesAt> first;
    for (int32_t step = 0; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Each step gets its own folder, since the frames have the same names in all of them.
        const std::string prepared = folder / ("step-" + std::to_string(step));
        ASSERT_EQ(RunShowtool({"prepare", folder / "show.bin", "--step", std::to_string(step), "-o", prepared}).status,
                  0);
        const EyesAt a = EyesOfPicture(prepared + "/frame-a.png");
        const EyesAt b = EyesOfPicture(prepared + "/frame-b.png");
        // Set from the first step's first picture and kept from then on. Measuring all pictures
        // against one reference keeps small shifts from adding up unnoticed from step to step.
        first = first.value_or(a);
        for (const EyesAt& eyes : {a, b}) {
            // Within 2% of the canvas width, across and down.
            EXPECT_NEAR(eyes.x, first->x, 0.02);
            // y is a fraction of the height. Times height / width it becomes a fraction of the
            // width, so 0.02 allows the same distance in pixels down as across.
            EXPECT_NEAR(eyes.y * aspect, first->y * aspect, 0.02);
            // Level, the tilted face too.
            EXPECT_NEAR(eyes.degrees, 0, 2.5);
        }
        // Not implied by the checks above: two pictures that are each within 0.02 of the reference
        // on opposite sides could be 0.04 apart.
        EXPECT_NEAR(a.x, b.x, 0.02);
        EXPECT_NEAR(a.y * aspect, b.y * aspect, 0.02);
    }
}

TEST(ShowtoolNew, OrderCanvasCaptionsAndPathsFollowTheOptions)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "show");
    // Names against the dates: z.jpg was taken first. Upright photos.
    WriteJpeg(*NoiseRaster(90, 160, 1), folder / "show/a.jpg", 1, "2022:03:01 09:00:00");
    WriteJpeg(*NoiseRaster(90, 160, 2), folder / "show/m.jpg");
    WriteJpeg(*NoiseRaster(90, 160, 3), folder / "show/z.jpg", 1, "2021:12:24 18:00:00");
    // This photo lies beside the show folder and not in it, so the cases that pass the folder must
    // not pick it up; it is used for the relative path at the end.
    WriteJpeg(*NoiseRaster(200, 100, 4), folder / "outside.jpg");
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> files;
        int32_t canvasWidth;
        int32_t canvasHeight;
        std::vector<std::string> captions;
    } cases[] = {
        // By date, the undated after; 9:16 as most photos are upright, as
        // large as the smallest gives (90 x 160).
        {{}, {"z.jpg", "a.jpg", "m.jpg"}, 90, 160, {}},
        {{"--order", "name", "--captions", "name"}, {"a.jpg", "m.jpg", "z.jpg"}, 90, 160, {"a", "m"}},
        {{"--captions", "date", "--size", "320x240"},
         {"z.jpg", "a.jpg", "m.jpg"},
         320,
         240,
         {"2021-12-24", "2022-03-01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        // The description is written into the photos' own folder, which is why the expected file
        // names have no path in front. Later rounds overwrite it.
        std::vector<std::string> args = {"new", folder / "show", "-o", folder / "show/show.json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult run = RunShowtool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json show = ReadJson(folder / "show/show.json");
        for (size_t i = 0; i < c.files.size(); ++i) {
            EXPECT_EQ(show["images"][i]["file"], c.files[i]);
            EXPECT_EQ(show["images"][i]["fit"], "cover");
        }
        EXPECT_EQ(show["canvasWidth"], c.canvasWidth);
        EXPECT_EQ(show["canvasHeight"], c.canvasHeight);
        // The captions listed are those at the two ends of step 0. An empty list means that
        // captions are not checked for that case.
        if (!c.captions.empty()) {
            EXPECT_EQ(show["steps"][0]["captionA"]["text"], c.captions[0]);
            EXPECT_EQ(show["steps"][0]["captionB"]["text"], c.captions[1]);
        }
        // Noise shares no features: the steps cross-fade, and say so.
        EXPECT_NE(run.err.find("step 0 (" + c.files[0] + " to " + c.files[1] +
                               "): no key points found; the step will cross-fade"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(RunShowtool({"build", folder / "show/show.json", "-o", folder / "show.bin"}).status, 0);
    }

    // A photo outside the description's folder is named relative to it,
    // with a warning.
    const RunResult run = RunShowtool(
        {"new", folder / "show/a.jpg", folder / "outside.jpg", "-o", folder / "show/show.json", "--order", "name"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadJson(folder / "show/show.json")["images"][1]["file"], "../outside.jpg");
    EXPECT_NE(run.err.find("outside.jpg lies outside the folder of"), std::string::npos) << run.err;
}

TEST(ShowtoolNew, RefusesWhatMakesNoShow)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "empty");
    // These two are valid photos, so the cases with a bad option value can be refused for that
    // value alone.
    WriteJpeg(*NoiseRaster(64, 48, 1), folder / "one.jpg");
    WriteJpeg(*NoiseRaster(64, 48, 2), folder / "two.jpg");
    // The extension promises a JPEG but the content is text, so the refusal has to come from
    // reading the file.
    WriteText(folder / "broken.jpg", "not a photo");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{}, 1, "no photos given"},
        {{folder / "empty"}, 1, folder / "empty: no photos in the folder"},
        {{folder / "nothere"}, 1, folder / "nothere: no such photo or folder"},
        {{folder / "one.jpg"}, 1, "a show needs at least two photos; 1 given"},
        {{folder / "one.jpg", folder / "broken.jpg"}, 1, folder / "broken.jpg: not a PNG, JPEG, WebP or HEIF photo"},
        {{folder / "one.jpg", folder / "two.jpg", "--align", "faces"},
         1,
         folder / "one.jpg: no face found; --align faces needs one in every photo"},
        {{folder / "one.jpg", folder / "two.jpg", "--seconds", "7.5"}, 2, "--seconds must be 0.25, 0.5, 1..10"},
        {{folder / "one.jpg", folder / "two.jpg", "--pause", "-1"}, 2, "--pause must be 0, 0.5 or whole seconds"},
        {{folder / "one.jpg", folder / "two.jpg", "--order", "size"}, 2, "--order must be one of date, name"},
        {{folder / "one.jpg", folder / "two.jpg", "--size", "640"}, 2, "--size must be WxH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"new", "-o", folder / "show.json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult run = RunShowtool(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The cases share one output path, so a description left behind by one refusal would make
        // the following cases fail here too.
        EXPECT_FALSE(std::filesystem::exists(folder / "show.json"));
    }
    // Never over one of its photos.
    const RunResult over = RunShowtool({"new", folder / "one.jpg", folder / "two.jpg", "-o", folder / "two.jpg"});
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(over.err.find("is the photo"), std::string::npos) << over.err;
}
