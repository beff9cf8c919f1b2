#include "tests/tools/run_showtool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The demo show built into a temporary folder.
class ShowtoolRender : public testing::Test {
protected:
    void SetUp() override
    {
        // Sanitizer builds of showtool: the libraries' own leaks are not ours.
        setenv("LSAN_OPTIONS", "suppressions=" LIBRARY_LEAKS, 1);
        const RunResult built = RunShowtool({"build", std::string(DEMO_FOLDER) + "/show.json", "-o", show});
        ASSERT_EQ(built.status, 0) << built.err;
    }

    TempFolder folder;
    const std::string show = folder / "show.bin";
};

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    EXPECT_GE(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    const auto be32 = [&bytes](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    return {be32(16), be32(20)};
}

TEST_F(ShowtoolRender, WritesOnePngPerEntryNumberedByEntry)
{
    const RunResult run =
        RunShowtool({"render", show, "-o", folder / "png", "--size", "160x90", "--from", "5", "--to", "7"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"entry-000005.png", "entry-000006.png", "entry-000007.png"}) {
        EXPECT_EQ(PngSize(folder / "png/" + name), (std::pair<uint32_t, uint32_t>{160, 90})) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "png/entry-000004.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "png/entry-000008.png"));
}

TEST_F(ShowtoolRender, StreamsYuv4Mpeg2FramesAtTheTickRate)
{
    const RunResult run = RunShowtool({"render", show, "-o", "-", "--format", "y4m", "--size", "33x20", "--to", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = "YUV4MPEG2 W33 H20 F125:4 Ip A1:1 C420jpeg\n";
    ASSERT_EQ(run.out.substr(0, header.size()), header);
    // Odd sides round the chroma planes up: 33 x 20 luma, twice 17 x 10 chroma.
    const size_t frame = 6 + 33 * 20 + 2 * 17 * 10;
    EXPECT_EQ(run.out.size(), header.size() + 4 * frame);
    EXPECT_EQ(run.out.substr(header.size() + 3 * frame, 6), "FRAME\n");
}

TEST_F(ShowtoolRender, Y4mStreamBecomesAPlayableVideoThroughFfmpeg)
{
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0 ||
        std::system("command -v ffprobe > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    const std::string video = folder / "show.mkv";
    const std::string pipeline =
        std::string("'") + SHOWTOOL + "' render '" + show +
        "' -o - --format y4m --size 160x120 --from 100 --to 139 | ffmpeg -loglevel error -y -i - '" + video + "'";
    const RunResult encoded = RunProgram("/bin/sh", {"-c", pipeline});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    const RunResult probe = RunProgram("/bin/sh", {"-c",
                                                   "ffprobe -v error -count_frames -show_entries "
                                                   "stream=width,height,nb_read_frames,r_frame_rate -of csv=p=0 '" +
                                                       video + "'"});
    ASSERT_EQ(probe.status, 0) << probe.err;
    EXPECT_EQ(probe.out, "160,120,125/4,40\n");
}

TEST_F(ShowtoolRender, RefusesBadRequestsWithOneLine)
{
    WriteText(folder / "broken.bin", "not a show");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {{"render", show, "-o", "-"}, 2, "go into a folder"},
        {{"render", show, "-o", folder / "x", "--format", "y4m"}, 2, "standard output"},
        {{"render", show, "-o", folder / "x", "--format", "gif"}, 2, "png or y4m"},
        {{"render", show, "-o", folder / "x", "--size", "640"}, 2, "WIDTHxHEIGHT"},
        {{"render", show, "-o", folder / "x", "--size", "0x10"}, 2, "--size"},
        {{"render", show, "-o", folder / "x", "--from", "9999999"}, 2, "--from"},
        {{"render", show, "-o", folder / "x", "--from", "5", "--to", "4"}, 2, "--to"},
        {{"render", show}, 2, "-o is required"},
        {{"render", folder / "broken.bin", "-o", folder / "x"}, 1, "broken.bin"},
        {{"render", folder / "missing.bin", "-o", folder / "x"}, 1, "missing.bin"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunShowtool(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("showtool render: "), std::string::npos) << run.err;
    }
}

}  // namespace
