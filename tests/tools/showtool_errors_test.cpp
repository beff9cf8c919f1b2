// showtool refuses bad input with one line naming the file, and bad command
// lines with the usage.
#include "tests/support/sample_show.h"
#include "tests/tools/run_showtool.h"
#include "tools/payload_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// One refusal: exit 1, one line on standard error holding `expected`.
void ExpectRefusal(const RunResult& run, const std::string& expected)
{
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

const char kPhoto[] = R"({"file": ")" DEMO_FOLDER R"(/photos/chelsea.png"})";

}  // namespace

TEST(ShowtoolErrors, RefusesBadDescriptions)
{
    const std::string photo = kPhoto;
    const struct {
        const char* name;
        std::string description;
        std::string expected;
    } cases[] = {
        {"unreadable JSON", "{\"steps\": [", "show.json: not valid JSON"},
        {"not an object", "[1, 2]", "show.json: the description must be a JSON object"},
        {"no steps", "{}", "show.json: steps must be a list of 1..251 steps"},
        {"unknown field", R"({"steps": [{}], "loops": true})", "show.json: loops is not a field here"},
        {"wrong type", R"({"steps": [{"duration": "long"}]})", "show.json: step 0: duration must be one of"},
        {"number as text", R"({"canvasWidth": "640", "steps": [{}]})", "show.json: canvasWidth must be a whole number"},
        {"fraction for a whole number", R"({"steps": [{"captionA": {"posX": 1.5}}]})",
         "show.json: step 0: captionA: posX must be a whole number"},
        {"out of range", R"({"canvasHeight": 10001, "steps": [{}]})", "canvasHeight must be 1..10000, not 10001"},
        {"caption font height", R"({"steps": [{"captionA": {"font": {"height": -10001}}}]})",
         "step 0: captionA: font: height must be -10000..10000, not -10001"},
        {"frame rate", R"({"framesPerSecond": 30, "steps": [{}]})", "framesPerSecond must be one of 8, 10"},
        {"pause", R"({"steps": [{}, {"pauseAfter": 1.5}]})", "step 1: pauseAfter must be 0, 0.5 or a whole"},
        {"kind", R"({"steps": [{"kind": "fade"}]})", "step 0: kind must be \"morph\", \"warp\" or \"panZoom\""},
        {"slot beyond the table", R"({"images": [)" + photo + R"(], "steps": [{}, {}, {}, {"imageA": 7}]})",
         "show.json: step 3: imageA 7 is beyond the image table (2 slots)"},
        {"crop outside", R"({"steps": [{"cropB": {"left": 0.5, "width": 0.6}}]})",
         "step 0: cropB must lie inside the picture"},
        {"key point outside", R"({"steps": [{"points": [{"a": [0.5, 0.5], "b": [1.5, 0]}]}]})",
         "step 0: points 0: b must lie in the picture"},
        {"key point shape", R"({"steps": [{"points": [{"a": [0.5], "b": [0, 0]}]}]})",
         "step 0: points 0: a must be a position [x, y]"},
        {"colour", R"({"steps": [{"captionB": {"colour": "red"}}]})", "step 0: captionB: colour must be a colour"},
        {"character outside the code page", R"({"showCaption": {"text": "\u4e2d"}, "steps": [{}]})",
         "showCaption: text holds a character that Windows-1252 cannot store"},
        {"face name too long", R"({"showCaption": {"font": {"face": ")" + std::string(32, 'x') + R"("}}, "steps": [{}]})",
         "showCaption: font: face is longer than 31 characters"},
        {"missing photo", R"({"images": [{"file": "nothere.png"}], "steps": [{}]})",
         "/nothere.png: cannot open the photo (No such file or directory)"},
        {"photo that is no photo", R"({"images": [{"file": "show.json"}], "steps": [{}]})",
         "show.json: not a PNG or JPEG photo"},
        {"damaged photo", R"({"images": [{"file": "broken.png"}], "steps": [{}]})", "broken.png: "},
        {"PNG claiming a size its file cannot hold",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/png-header-claiming-16384.png"}], "steps": [{}]})",
         "damaged PNG (68 bytes cannot hold 16384 x 16384 pixels)"},
        {"PNG wider than the limit",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/png-wider-than-the-limit.png"}], "steps": [{}]})",
         "the picture is 20000 x 10 pixels; each side must be 1..16384"},
        {"JPEG cut after its scan header",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/truncated-jpeg-claiming-16384.jpg"}], "steps": [{}]})",
         "damaged JPEG (Premature end of JPEG file)"},
        {"JPEG with corrupt data",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/jpeg-scan-cut-short.jpg"}], "steps": [{}]})",
         "damaged JPEG (Corrupt JPEG data: premature end of data segment)"},
        {"panel image", R"({"steps": [{}], "panel": {"panelImage": {"name": "x"}}})",
         "panel: panelImage: file must name a PNG or JPEG photo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteText(folder / "show.json", c.description);
        WriteBytes(folder / "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I'});
        ExpectRefusal(RunShowtool({"build", folder / "show.json", "-o", folder / "out.bin"}), c.expected);
        EXPECT_FALSE(std::filesystem::exists(folder / "out.bin"));
    }
}

TEST(ShowtoolErrors, RefusesFilesWithoutAUsablePayload)
{
    auto sample = MakeSampleShow();
    const std::vector<uint8_t> payload = WritePayload(sample->show, &sample->panel, 21);
    std::vector<uint8_t> oldVersion = payload;
    oldVersion[30] = 17;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string expected;
    } cases[] = {
        {"no payload", std::vector<uint8_t>(5000, 0x42), "show.bin: not a show payload and holds none"},
        {"empty file", {}, "show.bin: not a show payload and holds none"},
        {"truncated", std::vector<uint8_t>(payload.begin(), payload.begin() + 2000),
         "show.bin: damaged or truncated show payload"},
        {"cut inside the last image", std::vector<uint8_t>(payload.begin(), payload.end() - 300),
         "show.bin: damaged or truncated show payload"},
        {"version 17", oldVersion, "show.bin: show payload of version 17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes(folder / "show.bin", c.bytes);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"info", folder / "show.bin"}, {"playlist", folder / "show.bin", "--json"},
              {"extract", folder / "show.bin", "-o", folder / "x"}}) {
            SCOPED_TRACE(args[0]);
            ExpectRefusal(RunShowtool(args), c.expected);
        }
    }
    ExpectRefusal(RunShowtool({"info", "/nonexistent/show.bin"}), "/nonexistent/show.bin: cannot open");
}

TEST(ShowtoolErrors, AnswersBadCommandLinesWithTheUsage)
{
    const std::vector<std::string> cases[] = {
        {},
        {"render"},
        {"build", "show.json"},
        {"build", "show.json", "-o"},
        {"build", "show.json", "-o", "out.bin", "--format-version", "17"},
        {"build", "show.json", "-o", "out.bin", "--format-version", "21x"},
        {"info", "a.bin", "b.bin"},
        {"info", "a.bin", "--verbose"},
        {"playlist", "a.bin", "b.bin"},
        {"bundle", "a.bin", "-o", "out"},
        {"extract", "a.bin"},
    };
    for (const auto& args : cases) {
        const RunResult run = RunShowtool(args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage"), std::string::npos) << run.err;
    }
}

TEST(ShowtoolErrors, EveryCommandHasHelp)
{
    for (const char* command : {"build", "bundle", "info", "playlist", "extract", "mesh", "prepare"}) {
        const RunResult run = RunShowtool({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.out.rfind(std::string("showtool ") + command, 0), 0u) << run.out;
    }
    const RunResult overview = RunShowtool({"--help"});
    EXPECT_EQ(overview.status, 0);
    EXPECT_NE(overview.out.find("showtool extract"), std::string::npos);
}
