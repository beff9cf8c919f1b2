// How long a show lasts: nominal seconds at its frame rate, and the time the
// programs take at one frame per 32 ms tick; build --real-time.
#include "show/payload_writer.h"
#include "show/show_file_reader.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Checks the two lengths showtool reports for a show, nominal seconds at the frame rate and played
// seconds at 32 ms a frame, and how a real-time build turns seconds asked for into a rate and
// lengths. The info tests compare the JSON and text reports with sums worked out by hand. The
// build tests write a small description around this photo, run the build, and read the payload
// back with the show reader, so that the stored indices are checked as well as the report.
const std::string kPhoto = R"({"file": ")" DEMO_FOLDER R"(/photos/chelsea.png"})";

// Failures here are recorded without stopping, since the fatal gtest assertions need a function
// returning void; after one, the returned show may be only partly filled.
Show ReadPayload(const std::string& path)
{
    Show show;
    PayloadReader stream;
    EXPECT_TRUE(stream.Open(path.c_str()));
    EXPECT_TRUE(ShowFileReader().ReadShow(stream, show, nullptr));
    return show;
}

}  // namespace

TEST(ShowtoolInfo, ReportsNominalAndPlayedDurations)
{
    TempFolder folder;
    auto sample = MakeSampleShow();
    WriteBytes(folder / "show.bin", WritePayload(sample->show, &sample->panel, 21));
    const RunResult json = RunShowtool({"info", folder / "show.bin", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json summary = Json::parse(json.out);
    // 15 frames per second. Step 0: 7 + 22 + 15 + 23, back 23 + 15 + 22, 30 after.
    EXPECT_EQ(summary["steps"][0]["entries"], 157);
    // 157 frames / 15 per second = 10.4667, reported to three decimals.
    EXPECT_EQ(summary["steps"][0]["nominalSeconds"], 10.467);
    // 157 frames * 0.032 s = 5.024 s; the frame rate plays no part.
    EXPECT_EQ(summary["steps"][0]["playedSeconds"], 5.024);
    EXPECT_EQ(summary["steps"][1]["entries"], 3);
    // The 157 entries of step 0 and the 3 of step 1. The totals below follow: 160 / 15 = 10.667
    // and 160 * 0.032 = 5.12.
    EXPECT_EQ(summary["playlistEntries"], 160);
    EXPECT_EQ(summary["nominalSeconds"], 10.667);
    EXPECT_EQ(summary["playedSeconds"], 5.12);

    const RunResult text = RunShowtool({"info", folder / "show.bin"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("    157 frames in all: 10.467 s at 15 frames per second, played in 5.024 s\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("playlist 160 entries: 10.667 s at 15 frames per second, played in 5.12 s\n"),
              std::string::npos)
        << text.out;
    // 15 frames * 32 ms = 480 ms, hence 0.48 s for a nominal second.
    EXPECT_NE(text.out.find("one frame per 32 ms whatever the frame rate: a second at 15 frames per second plays in "
                            "0.48 s"),
              std::string::npos)
        << text.out;
}

TEST(ShowtoolInfo, CountsInTheSingular)
{
    TempFolder folder;
    WriteText(folder / "show.json", R"({"framesPerSecond": 8, "steps": [{"kind": "warp", "imageA": 1, "duration": 0.25,
        "points": [{"a": [0.5, 0.5], "b": [0.4, 0.4]}]}], "images": [)" +
                                        kPhoto + "]}");
    ASSERT_EQ(RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"}).status, 0);
    const RunResult text = RunShowtool({"info", folder / "show.bin"});
    ASSERT_EQ(text.status, 0) << text.err;
    // The line breaks are part of the match: a leading one keeps "11 step:" from passing, a
    // trailing one keeps "key points" from passing. The playlist has 8 * 0.25 = 2 entries.
    for (const char* expected : {"\n1 step:\n", ", 1 key point\n", "\n2 image slots", "playlist 2 entries: 0.25 s"}) {
        EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
    }
    EXPECT_EQ(text.out.find("1 steps"), std::string::npos) << text.out;
}

TEST(ShowtoolBuild, RealTimeChoosesTheRateAndLengthsNearestToTheSecondsAsked)
{
    // Seconds become frames of 32 ms. 3.2 s is 100 frames, which is 4 s at 25 per second, and 0.8
    // s is 25 frames, written as 1 s. 0.16 s is 5 frames, 0.25 s at 20 per second. The longest
    // length, 60 s at 25 per second, is 1500 frames and so plays 48 s.
    const struct {
        const char* name;
        std::string steps;
        int32_t frameRateIndex;
        int32_t durationIndex;
        int32_t pauseAfter;
        std::string report;
    } cases[] = {
        {"exact at every rate from 10 up: the highest wins", R"({"duration": 3.2, "pauseAfter": 0.8})", 5, 5, 2,
         "  step 0: duration 3.2 s plays 3.2 s (written as 4 s), pauseAfter 0.8 s plays 0.8 s (written as 1 s)\n"},
        {"five frames: a quarter second at 20 frames per second", R"({"duration": 0.16})", 4, 0, 0,
         "  step 0: duration 0.16 s plays 0.16 s (written as 0.25 s)\n"},
        {"longer than any length plays: the longest", R"({"duration": 100})", 5, 18, 0,
         "  step 0: duration 100 s plays 48 s (written as 60 s)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string step = c.steps;
        // Position 1 is just behind the opening brace, so the fields shared by the cases go in
        // front of those in the table.
        step.insert(1, R"("kind": "warp", "imageA": 1, )");
        WriteText(folder / "show.json", R"({"images": [)" + kPhoto + R"(], "steps": [)" + step + "]}");
        const RunResult run = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin", "--real-time"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string rate = std::to_string(Show::frameRateTable[c.frameRateIndex]);
        EXPECT_EQ(run.out, "real time: " + rate + " frames per second, played at one frame per 32 ms\n" + c.report);
        // The report alone could be right while the file is wrong, so the indices are read back
        // from the payload.
        const Show show = ReadPayload(folder / "show.bin");
        EXPECT_EQ(show.frameRateIndex, c.frameRateIndex);
        EXPECT_EQ(show.steps[0]->durationIndex, c.durationIndex);
        EXPECT_EQ(show.steps[0]->pauseAfter, c.pauseAfter);
    }
}

TEST(ShowtoolBuild, RealTimeRefusesLengthsThatAreNoSeconds)
{
    TempFolder folder;
    // The step names no kind and no image either, yet the refusal has to be about its duration.
    WriteText(folder / "show.json", R"({"steps": [{"duration": 0}]})");
    const RunResult run = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin", "--real-time"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("step 0: duration 0 is not a number of seconds above 0 and up to 3600"), std::string::npos)
        << run.err;
}
