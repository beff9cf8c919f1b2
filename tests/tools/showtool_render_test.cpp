/*
 * Runs showtool's render command as a separate program on the demo show and checks what comes out:
 * PNG pictures, a raw video stream on standard output, or a video file made through ffmpeg. The
 * fixture builds the show anew for each test, and the tests then judge exit status, messages and
 * files. Pictures are read back by header or by pixels, and videos are measured with ffprobe.
 * Tests that need ffmpeg are skipped where it is not installed. Entries are numbered from 0 and
 * last 32 ms each, and the expected names, frame counts and rates follow from that.
 */
#include "tests/support/run_showtool.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The demo show built into a temporary folder.
class ShowtoolRender : public testing::Test {
protected:
    // The variable is put into the test's own environment, which started programs inherit, so it
    // has to be set before the first run of showtool.
    void SetUp() override
    {
        // Sanitizer builds of showtool: the libraries' own leaks are not ours.
        setenv("LSAN_OPTIONS", "suppressions=" LIBRARY_LEAKS ":print_suppressions=0", 1);
        const RunResult built = RunShowtool({"build", std::string(DEMO_FOLDER) + "/show.json", "-o", show});
        ASSERT_EQ(built.status, 0) << built.err;
    }

    // Has to be declared before `show`, whose path is made from it during initialisation.
    TempFolder folder;
    const std::string show = folder / "show.bin";
};

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
{
    // A PNG starts with an 8-byte signature, with "PNG" at bytes 1 to 3. The header chunk follows:
    // 4 bytes of length, 4 of type, then the width at byte 16 and the height at byte 20, so 24
    // bytes are enough.
    const std::vector<uint8_t> bytes = ReadBytes(path);
    EXPECT_GE(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    // PNG stores numbers with the highest byte first: 0, 0, 0, 160 gives 160. The casts come
    // before the shifts because a byte would otherwise be promoted to a signed int, which a shift
    // by 24 can overflow.
    const auto be32 = [&bytes](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    return {be32(16), be32(20)};
}

// The pixels of a PNG file as red-green-blue rows, top first; empty when
// it cannot be read.
std::vector<uint8_t> PngPixels(const std::string& path)
{
    // libpng's simplified interface requires a zeroed structure with the version filled in before
    // the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // Set between the two read calls: the first fills in the size, and the second converts
    // whatever the file holds to this format. PNG_IMAGE_SIZE depends on it, so it must come before
    // the buffer is made: 80 x 60 gives 14400 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 stands for rows packed without gaps, which is how the buffer was sized.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return {};
    }
    return pixels;
}

bool HasFfmpeg()
{
    // `command -v` succeeds only if the shell finds the program. Both are needed: ffmpeg writes
    // the videos and ffprobe measures them.
    return std::system("command -v ffmpeg > /dev/null 2>&1") == 0 &&
           std::system("command -v ffprobe > /dev/null 2>&1") == 0;
}

// ffprobe's "width,height,frames,rate" of the first video stream.
std::string ProbeVideo(const std::string& video)
{
    // -count_frames decodes the stream to count its frames, as not every container stores the
    // number. ffprobe prints fields in its own order, not the order asked for, so the rate comes
    // before the count: "160,120,125/4,40". The path stands in single quotes and must not contain
    // one.
    const RunResult probe = RunProgram("/bin/sh", {"-c",
                                                   "ffprobe -v error -count_frames -select_streams v:0 "
                                                   "-show_entries stream=width,height,nb_read_frames,r_frame_rate "
                                                   "-of csv=p=0 '" +
                                                       video + "'"});
    // The failure is returned as text, so the caller's comparison fails and shows the reason.
    return probe.status == 0 ? probe.out : "ffprobe failed: " + probe.err;
}

// Both ends of the range are included, so 5 to 7 gives three pictures. Entries 4 and 8 are checked
// to be absent, which would expose a range that is off by one.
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
    // Without --from the stream starts at entry 0, so --to 3 makes four frames.
    const RunResult run = RunShowtool({"render", show, "-o", "-", "--format", "y4m", "--size", "33x20", "--to", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The rate 125:4 is 31.25 frames a second, one every 32 ms.
    const std::string header = "YUV4MPEG2 W33 H20 F125:4 Ip A1:1 C420jpeg\n";
    ASSERT_EQ(run.out.substr(0, header.size()), header);
    // Odd sides round the chroma planes up: 33 x 20 luma, twice 17 x 10 chroma.
    const size_t frame = 6 + 33 * 20 + 2 * 17 * 10;
    // The 6 bytes are the "FRAME" line with its newline, so a frame takes 6 + 660 + 340 = 1006
    // bytes and the four take 4024.
    EXPECT_EQ(run.out.size(), header.size() + 4 * frame);
    // The fourth frame must begin exactly three frame lengths after the header, so the marker is
    // checked at its place and not just the total.
    EXPECT_EQ(run.out.substr(header.size() + 3 * frame, 6), "FRAME\n");
}

TEST_F(ShowtoolRender, Y4mStreamBecomesAPlayableVideoThroughFfmpeg)
{
    if (!HasFfmpeg()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    const std::string video = folder / "show.mkv";
    // The shell reports the status of the pipeline's last command, ffmpeg. That showtool delivered
    // everything shows in the probe below: entries 100 to 139 are 40 frames.
    const std::string pipeline =
        std::string("'") + SHOWTOOL + "' render '" + show +
        "' -o - --format y4m --size 160x120 --from 100 --to 139 | ffmpeg -loglevel error -y -i - '" + video + "'";
    const RunResult encoded = RunProgram("/bin/sh", {"-c", pipeline});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_EQ(ProbeVideo(video), "160,120,125/4,40\n");
}

TEST_F(ShowtoolRender, WritesAVideoThroughFfmpegWithProgress)
{
    if (!HasFfmpeg()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    const std::string video = folder / "show.mp4";
    // Here showtool starts ffmpeg itself, because the target ends in .mp4. Entries 100 to 199 make
    // the 100 frames expected below.
    const RunResult run =
        RunShowtool({"render", show, "-o", video, "--size", "160x120", "--from", "100", "--to", "199"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ProbeVideo(video), "160,120,125/4,100\n");
    // The carriage return lets each progress message overwrite the one before; only the final one
    // ends with a newline.
    EXPECT_NE(run.err.find("\rrendered 100 of 100 entries\n"), std::string::npos) << run.err;
}

// What -o names decides between PNG pictures, a video and the stream.
TEST_F(ShowtoolRender, TheTargetChoosesPicturesOrVideo)
{
    if (!HasFfmpeg()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    // These two targets exist before the runs, so that an existing folder can be seen to win over
    // its extension and an existing file to be replaced by a video.
    std::filesystem::create_directory(folder / "folder.mp4");
    WriteText(folder / "existing.mov", "an old file");
    struct Case {
        std::string target;
        bool video;
    };
    const Case cases[] = {
        {folder / "pictures", false},    // a new name without a video extension
        {folder / "folder.mp4", false},  // an existing folder, whatever its name
        {folder / "new.mov", true},      // a video extension
        {folder / "clip.avi", true},     {folder / "clip.mkv", true}, {folder / "CLIP.WEBM", true},  // in capitals too
        {folder / "existing.mov", true},  // an existing file that is no folder
        {folder / "anim.gif", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Entries 0 to 2 give three frames in a video, or pictures up to entry-000002.png in a
        // folder.
        const RunResult run = RunShowtool({"render", show, "-o", c.target, "--size", "32x24", "--to", "2"});
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.video) {
            EXPECT_TRUE(std::filesystem::is_regular_file(c.target));
            // GIF keeps frame delays in hundredths of a second: 33 frames a
            // second. For AVI ffprobe guesses a whole rate, though its time
            // base is 4/125.
            const std::string rate = c.target.ends_with(".gif")   ? "33/1"
                                     : c.target.ends_with(".avi") ? "31/1"
                                                                  : "125/4";
            EXPECT_EQ(ProbeVideo(c.target), "32,24," + rate + ",3\n");
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(c.target));
            EXPECT_TRUE(std::filesystem::exists(c.target + "/entry-000002.png"));
        }
    }
}

// A new name with an extension that is no video and no picture would become
// a folder of that name: refused with the types render writes.
TEST_F(ShowtoolRender, RefusesANewNameOfAnotherType)
{
    for (const std::string name : {"out.txt", "frames.jpg", "movie.mpg2"}) {
        SCOPED_TRACE(name);
        const RunResult run = RunShowtool({"render", show, "-o", folder / name, "--size", "32x24", "--to", "2"});
        // Status 2 marks a request that render does not accept, as in the table of bad requests
        // below.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("not a type render writes"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(".avi"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder / name));
    }
}

TEST_F(ShowtoolRender, SaysInOneLineWhenFfmpegIsMissingOrFails)
{
    if (!HasFfmpeg()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    // An existing file that no video format fits is left as it was.
    WriteText(folder / "notes.txt", "keep me");
    // Unlike a new name ending in .txt, an existing file is handed on to ffmpeg, which finds no
    // format for it. The status is therefore 1, a failed write, and not 2.
    const RunResult failed = RunShowtool({"render", show, "-o", folder / "notes.txt", "--size", "32x24", "--to", "2"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err.rfind("showtool render: ffmpeg could not write " + folder / "notes.txt" + " (status ", 0), 0u)
        << failed.err;
    EXPECT_NE(failed.err.find("output format"), std::string::npos) << failed.err;
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
    // "keep me" has 7 bytes.
    EXPECT_EQ(ReadBytes(folder / "notes.txt").size(), 7u);
    // ffmpeg wrote into a temporary beside it, which is gone.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().rfind(".showtool-", 0), std::string::npos) << entry.path();
    }

    // Copied into a string, because the pointer from getenv() may no longer be valid once setenv()
    // changes the variable.
    const std::string path = std::getenv("PATH");
    // The temporary folder holds no ffmpeg, so the search finds none. PATH is put back right after
    // the run, before any check, so that later tests find ffmpeg again.
    setenv("PATH", folder.path().c_str(), 1);
    const RunResult missing = RunShowtool({"render", show, "-o", folder / "demo.mp4", "--size", "32x24", "--to", "2"});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "showtool render: cannot write " + folder / "demo.mp4" +
                               ": ffmpeg is not installed (not on PATH); install it, or write PNG pictures (-o DIR) "
                               "or a y4m stream (-o -)\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.mp4"));
}

// --at and --entry render the very picture that a full render writes for
// that entry: --at counts one entry per 32 ms.
TEST_F(ShowtoolRender, AtAndEntryPickOneEntry)
{
    // The range 90 to 140 covers every entry picked below, from 93 to 137, so each has a picture
    // to be compared with.
    const RunResult all =
        RunShowtool({"render", show, "-o", folder / "all", "--size", "80x60", "--from", "90", "--to", "140"});
    ASSERT_EQ(all.status, 0) << all.err;
    struct Case {
        std::vector<std::string> pick;
        const char* entry;
    };
    // 3.231 / 0.032 is 100.97, which gives entry 100. 3.232 s is exactly where entry 101 starts,
    // so a quotient that came out just under 101 in floating point would pick the wrong picture.
    const Case cases[] = {
        {{"--entry", "137"}, "000137"}, {{"--at", "3.2"}, "000100"},  // 3.2 / 0.032 = 100
        {{"--at", "3.231"}, "000100"},                                // rounded down
        {{"--at", "3.232"}, "000101"},  {{"--at", "3"}, "000093"},    // 93.75
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick[0] + " " + c.pick[1]);
        std::vector<std::string> args = {"render", show, "-o", folder / "one.png", "--size", "80x60"};
        args.insert(args.end(), c.pick.begin(), c.pick.end());
        const RunResult run = RunShowtool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<uint8_t> expected = PngPixels(folder / "all/entry-" + c.entry + ".png");
        // PngPixels() returns nothing for an unreadable file, and two empty results would compare
        // equal, so the size is settled first.
        ASSERT_EQ(expected.size(), 80u * 60 * 3);
        EXPECT_EQ(PngPixels(folder / "one.png"), expected);
    }
    // Into a folder, the one picture keeps its entry's name.
    const RunResult into = RunShowtool({"render", show, "-o", folder / "some", "--size", "80x60", "--entry", "120"});
    ASSERT_EQ(into.status, 0) << into.err;
    EXPECT_EQ(PngPixels(folder / "some/entry-000120.png"), PngPixels(folder / "all/entry-000120.png"));
    // One file in the folder proves that --entry did not write the rest of the show as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "some"), {}), 1);
}

TEST_F(ShowtoolRender, RefusesBadRequestsWithOneLine)
{
    WriteText(folder / "broken.bin", "not a show");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Status 2 stands for arguments that make no sense, and 1 for a sound request that the files
    // rule out. The limits come from the demo show's 440 entries: the last is 439, and 440 x 0.032
    // s is 14.08 s.
    const Case cases[] = {
        {{"render", show, "-o", "-", "--format", "png"}, 2, "PNG pictures go into a folder"},
        {{"render", show, "-o", folder / "x", "--format", "y4m"}, 2, "standard output"},
        {{"render", show, "-o", folder / "x", "--format", "gif"}, 2, "png or y4m"},
        {{"render", show, "-o", folder / "x", "--size", "640"}, 2, "WIDTHxHEIGHT"},
        {{"render", show, "-o", folder / "x", "--size", "0x10"}, 2, "--size"},
        {{"render", show, "-o", folder / "x", "--from", "9999999"}, 2, "--from"},
        {{"render", show, "-o", folder / "x", "--from", "5", "--to", "4"}, 2, "--to"},
        {{"render", show}, 2, "-o is required"},
        {{"render", show, "-o", ""}, 2, "-o needs a folder, a video file, a .png file or -"},
        {{"render", show, "-o", folder / "x.png"}, 2, "x.png holds one picture: give --at or --entry"},
        {{"render", show, "-o", folder / "x.png", "--at", "1e6"}, 2, "--at must be seconds from 0 to below 14.08"},
        {{"render", show, "-o", folder / "x.png", "--at", "-0.5"}, 2, "--at must be seconds"},
        {{"render", show, "-o", folder / "x.png", "--at", "two"}, 2, "not \"two\""},
        {{"render", show, "-o", folder / "x.png", "--entry", "440"}, 2, "--entry must be a whole number 0..439"},
        {{"render", show, "-o", folder / "x.png", "--at", "1", "--entry", "2"}, 2, "not both"},
        {{"render", show, "-o", folder / "x.png", "--entry", "2", "--to", "9"}, 2, "give one of the two"},
        {{"render", show, "-o", show, "--to", "1"}, 1, "is the show being rendered"},
        {{"render", folder / "broken.bin", "-o", folder / "x"}, 1, "broken.bin"},
        {{"render", folder / "missing.bin", "-o", folder / "x"}, 1, "missing.bin"},
        {{"render", DEMO_FOLDER "/show.json", "-o", folder / "x"}, 1, "a show description, not a show; build it first"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunShowtool(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        // Only a part of the message is compared, so the table names what matters in each refusal
        // and leaves the rest of the wording free.
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("showtool render: "), std::string::npos) << run.err;
    }
}

}  // namespace
