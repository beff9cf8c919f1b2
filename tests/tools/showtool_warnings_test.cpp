// showtool build warns about what will not show as written, and builds the
// payload all the same.
#include "tests/tools/run_showtool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

const std::string kPhoto = R"({"file": ")" DEMO_FOLDER R"(/photos/chelsea.png"})";

// A description with the photo in slot 1 and the given steps and fields.
std::string Description(const std::string& steps, const std::string& fields = "")
{
    return R"({"images": [)" + kPhoto + R"(, null], )" + fields + R"("steps": [)" + steps + "]}";
}

// Captions that both show through the step: captionA and captionB.
std::string TwoCaptions(const std::string& captionA, const std::string& captionB)
{
    return R"({"kind": "warp", "imageA": 1, "duration": 2, "captionsOn": true, "secondCaptionOn": true, "captionA": )" +
           captionA + R"(, "captionB": )" + captionB + "}";
}

}  // namespace

TEST(ShowtoolWarnings, EachFiresAndTheBuildSucceeds)
{
    const std::string plain = R"({"kind": "warp", "imageA": 1})";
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
        TempFolder folder;
        WriteText(folder / "show.json", c.description);
        const RunResult run = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(folder / "show.bin"));
        EXPECT_NE(run.err.find("showtool build: warning: " + (folder / "show.json") + ": " + c.expected),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "only this warning: " << run.err;
    }
}

TEST(ShowtoolWarnings, CaptionsThatPartWarnNothing)
{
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
        EXPECT_EQ(run.err, "");
    }
}

TEST(ShowtoolWarnings, NoneOnTheDemo)
{
    TempFolder folder;
    const RunResult run = RunShowtool({"build", DEMO_FOLDER "/show.json", "-o", folder / "demo.bin"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
}
