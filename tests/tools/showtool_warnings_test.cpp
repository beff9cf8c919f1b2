// showtool build warns about what will not show as written, and builds the
// payload all the same.
#include "tests/support/picture_helpers.h"
#include "tests/support/run_showtool.h"
#include "tools/photos/photo_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Builds small descriptions with showtool and compares what it writes to the error stream, while
// the status must stay 0. Description and TwoCaptions paste JSON text together, and the tables in
// the tests pair each description with its outcome. The first test wants exactly one warning per
// case, the next two want silence, and the last compares the whole text of the warning on
// oversized photos.
const std::string kPhoto = R"({"file": ")" DEMO_FOLDER R"(/photos/chelsea.png"})";

// A description with the photo in slot 1 and the given steps and fields.
std::string Description(const std::string& steps, const std::string& fields = "")
{
    // The fields go straight in front of "steps", so a text that is not empty must end with a
    // comma. Slots count from 1: the photo is slot 1 and the null makes slot 2 an empty one that a
    // step can name by mistake.
    return R"({"images": [)" + kPhoto + R"(, null], )" + fields + R"("steps": [)" + steps + "]}";
}

// Captions that both show through the step: captionA and captionB.
std::string TwoCaptions(const std::string& captionA, const std::string& captionB)
{
    // Both arguments are whole JSON objects, not bare texts. The duration of 2 seconds is what
    // makes the 50 frames named in the overlap warnings, 25 a second; change one and the other
    // must follow.
    return R"({"kind": "warp", "imageA": 1, "duration": 2, "captionsOn": true, "secondCaptionOn": true, "captionA": )" +
           captionA + R"(, "captionB": )" + captionB + "}";
}

}  // namespace

TEST(ShowtoolWarnings, EachFiresAndTheBuildSucceeds)
{
    // A step that causes no warning by itself, so what is reported comes from the fields or steps
    // added to it.
    const std::string plain = R"({"kind": "warp", "imageA": 1})";
    // The expected text is the start of the message after the file name. The font case stops at an
    // opening quote because the font drawn instead depends on the machine.
    const struct {
        const char* name;
        std::string description;
        std::string expected;
    } cases[] = {
        {"morph without picture B", Description(R"({"imageA": 1})"),
         "step 0: the morph will not play: imageB is 0 (no image); a morph needs imageA and imageB"},
        {"warp on an empty slot", Description(plain + R"(, {"kind": "warp", "imageA": 2})"),
         "step 1: the warp will not play: imageA names slot 2, which is empty"},
        {"pan and zoom without a picture", Description(R"({"kind": "panZoom"})"),
         "step 0: the panZoom will not play: imageA is 0 (no image)"},
        {"frame picture without a mask",
         Description(plain, R"("framePictureOn": true, "framePicture": )" + kPhoto + ", "),
         "framePicture has no frameMask: the frame picture is not drawn"},
        {"mask without a frame picture", Description(plain, R"("framePictureOn": true, "frameMask": )" + kPhoto + ", "),
         "frameMask has no framePicture"},
        {"frame picture switched off",
         Description(plain, R"("framePicture": )" + kPhoto + R"(, "frameMask": )" + kPhoto + ", "),
         "framePicture and frameMask are given but framePictureOn is false"},
        {"caption font that is not installed", Description(R"({"kind": "warp", "imageA": 1, "captionsOn": true,
                         "captionA": {"text": "Hi", "font": {"face": "Nonexistent Sans 42"}}})"),
         "step 0: captionA: font face \"Nonexistent Sans 42\" is not installed: fontconfig draws it with \""},
        {"show caption switched off", Description(plain, R"("showCaption": {"text": "Hello"}, )"),
         "showCaption has a text but showCaptionOn is false"},
        {"step captions switched off", Description(R"({"kind": "warp", "imageA": 1, "captionA": {"text": "Hi"}})"),
         "step 0: captions have text but captionsOn is false"},
        {"second caption switched off", Description(R"({"kind": "warp", "imageA": 1, "captionsOn": true,
                         "captionA": {"text": "Hi"}, "captionB": {"text": "there"}})"),
         "step 0: captionB has a text but secondCaptionOn is false"},
        {"two still captions in one place", Description(TwoCaptions(R"({"text": "First"})", R"({"text": "Second"})")),
         "step 0: captionB overlaps captionA in 50 of the step's 50 frames"},
        {"still captions that cross-fade in one place",
         Description(TwoCaptions(R"({"text": "First", "fade": true})", R"({"text": "Second", "fade": true})")),
         "step 0: captionB overlaps captionA in 50 of the step's 50 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the check that show.bin exists cannot be met by the
        // payload of the case before.
        TempFolder folder;
        WriteText(folder / "show.json", c.description);
        const RunResult run = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(folder / "show.bin"));
        EXPECT_NE(run.err.find("showtool build: warning: " + (folder / "show.json") + ": " + c.expected),
                  std::string::npos)
            << run.err;
        // One line break means one warning: a second one, even a correct one, fails the case.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "only this warning: " << run.err;
    }
}

TEST(ShowtoolWarnings, CaptionsThatPartWarnNothing)
{
    // Counterparts of the overlap cases above: the captions are apart in height, move out of each
    // other's way, or one of them cannot be seen.
    const struct {
        const char* name;
        std::string step;
    } cases[] = {
        {"different rows", TwoCaptions(R"({"text": "First", "posY": 10})", R"({"text": "Second", "posY": 90})")},
        {"one leaves downward as the other comes up", TwoCaptions(R"({"text": "First", "posY": 90, "motion": 3})",
                                                                  R"({"text": "Second", "posY": 90, "motion": 4})")},
        {"the second caption is fully transparent",
         TwoCaptions(R"({"text": "First"})", R"({"text": "Second", "transparency": 100})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteText(folder / "show.json", Description(c.step));
        const RunResult run = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"});
        EXPECT_EQ(run.status, 0);
        // The error stream must be empty, so a warning of another sort fails here too.
        EXPECT_EQ(run.err, "");
    }
}

TEST(ShowtoolWarnings, NoneOnTheDemo)
{
    TempFolder folder;
    // The demo must stay free of warnings, so a new warning that fires on it shows up here. Normal
    // output must be empty as well.
    const RunResult run = RunShowtool({"build", DEMO_FOLDER "/show.json", "-o", folder / "demo.bin"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
}

TEST(ShowtoolWarnings, APhotoFarLargerThanAnyStepShowsItIsNamedWithTheSideThatKeepsWhatShows)
{
    // Left open after the steps bracket; each case closes it. The image list comes first in the
    // text, which the replacement in the loop relies on.
    const std::string big = R"({"images": [{"file": "big.png"}], "steps": [)";
    // The sizes are width x height x 3 bytes: 2500 x 2200 gives 16.5 million and 1164 x 1024 gives
    // 3.6 million. The side comes from bringing the shorter edge to 1024: 2500 x 1024 / 2200 is
    // 1163.6, rounded to 1164.
    const std::string warning =
        "showtool build: warning: %s: image 1 (big.png) is 2500 x 2200 pixels, but the steps show at most 1024 x "
        "1024 of its 2500 x 2200 after the crop (the programs fit a step's picture into 1024 x 1024): it takes 16.5 "
        "MB of the payload; build with --max-side 1164 to store it at 1164 x 1024 (3.6 MB)\n";
    // On the big photo such a window is 750 x 660 pixels, under 1024 both ways. A warp that shows
    // it therefore needs every pixel, while pan and zoom is still warned about.
    const std::string smallWindows =
        R"("cropA": {"width": 0.3, "height": 0.3}, "cropB": {"width": 0.3, "height": 0.3})";
    const struct {
        const char* name;
        std::string description;
        std::vector<std::string> options;
        bool warned;
    } cases[] = {
        {"the whole photo in a warp", big + R"({"kind": "warp", "imageA": 1}]})", {}, true},
        {"pan and zoom prepares the whole photo, however small its windows",
         big + R"({"kind": "panZoom", "imageA": 1, )" + smallWindows + "}]}",
         {},
         true},
        {"picture B of a morph", big + R"({"imageA": 2, "imageB": 1}]})", {}, true},
        {"a crop that the step shows whole",
         big + R"({"kind": "warp", "imageA": 1, )" + smallWindows + "}]}",
         {},
         false},
        {"shrunk to the side the warning names",
         big + R"({"kind": "warp", "imageA": 1}]})",
         {"--max-side", "1164"},
         false},
        {"used by no step that plays", big + R"({"kind": "warp", "imageA": 2}]})", {}, false},
    };
    // One folder serves all cases here, as the photos are costly to write; show.json and show.bin
    // are written over each time.
    TempFolder folder;
    // A single colour is enough, since only the dimensions enter into the warning.
    WritePng(*UniformRaster(2500, 2200, 40, 80, 120), folder / "big.png", PngCompression::Fast);
    WritePng(*UniformRaster(300, 200, 1, 2, 3), folder / "small.png", PngCompression::Fast);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string description = c.description;
        // The first "}]" in the text closes the image list, so small.png becomes image 2. Cases
        // that name image 2 thus have a picture that loads and is too small to be warned about.
        description.replace(description.find("}]"), 2, R"(}, {"file": "small.png"}])");
        WriteText(folder / "show.json", description);
        std::vector<std::string> args = {"build", folder / "show.json", "-o", folder / "show.bin"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult run = RunShowtool(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string expected;
        if (c.warned) {
            expected = warning;
            // The path is filled in here because the folder's name is known only at run time.
            expected.replace(expected.find("%s"), 2, folder / "show.json");
        }
        // With no warning due, expected stays empty, so this also proves silence.
        EXPECT_EQ(run.err, expected);
    }
}
