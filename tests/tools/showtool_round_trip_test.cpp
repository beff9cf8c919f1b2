// showtool build, extract, info and playlist on shows whose content is known.
#include "playback/model/playlist.h"
#include "show/payload_writer.h"
#include "show/show_file_reader.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <zlib.h>
#include <array>
#include <cstring>

namespace {

using Json = nlohmann::json;

// The sample show is built anew on each call, so bytes from two calls can be compared only because
// the sample is the same every time. Without a panel the writer gets a null pointer and the
// payload carries no panel record, which is how the tests make a payload for the screen saver.
std::vector<uint8_t> SamplePayload(int32_t version, bool withPanel)
{
    auto sample = MakeSampleShow();
    return WritePayload(sample->show, withPanel ? &sample->panel : nullptr, version);
}

// A PNG chunk is the length, the type, the data and a CRC. The length counts the data alone, while
// the CRC covers the type and the data but not the length, so the two are put together in one body
// first. An empty data vector is fine and gives a length of 0, as in IEND.
void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    const uint32_t length = static_cast<uint32_t>(data.size());
    // PNG numbers are big-endian: the shifts 24, 16, 8, 0 send the highest byte first. The 13
    // bytes of an IHDR give 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) {
        png.push_back(static_cast<uint8_t>(length >> shift));
    }
    // Exactly four characters are taken, so the literal's closing zero stays out of the chunk.
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    png.insert(png.end(), body.begin(), body.end());
    for (int shift = 24; shift >= 0; shift -= 8) {
        png.push_back(static_cast<uint8_t>(crc >> shift));
    }
}

// A PNG of one row of pixels given as red, green, blue triples.
std::vector<uint8_t> OneRowPng(const std::vector<std::array<uint8_t, 3>>& pixels)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The width fills only the last of the header's four width bytes, so a row may hold at most
    // 255 pixels.
    const auto width = static_cast<uint8_t>(pixels.size());
    // Four bytes of width, four of height, then 8 bits per channel, colour type 2 (red, green,
    // blue without a palette) and zeros for the standard compression and filter methods and for no
    // interlacing.
    AppendChunk(png, "IHDR", {0, 0, 0, width, 0, 0, 0, 1, 8, 2, 0, 0, 0});
    std::vector<uint8_t> row = {0};  // filter type none
    for (const auto& p : pixels) {
        row.insert(row.end(), p.begin(), p.end());
    }
    // compressBound gives the largest size the packed row can take. For four pixels the row is 1 +
    // 4 * 3 = 13 bytes.
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(row.size())));
    // Goes into compress as the room available and comes out as the bytes used. The resize after
    // it keeps the unused tail out of the IDAT chunk.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, row.data(), static_cast<uLong>(row.size()));
    packed.resize(packedSize);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

// True only if the payload opens and the whole show reads. A null panel asks for the show alone; a
// non-null one makes the panel record required, so a payload without it gives false.
bool ReadPayload(const std::string& path, Show& show, PanelStyle* panel)
{
    PayloadReader stream;
    return stream.Open(path.c_str()) && ShowFileReader().ReadShow(stream, show, panel);
}

}  // namespace

// Extracting a payload and building its description gives back the same bytes.
TEST(ShowtoolRoundTrip, ExtractThenBuildGivesTheSamePayload)
{
    // The last case repeats version 21 without a panel: the description must carry the panel's
    // absence through as well as its content.
    const struct {
        int32_t version;
        bool withPanel;
    } cases[] = {{21, true}, {20, true}, {18, true}, {21, false}};
    for (const auto& c : cases) {
        // The cases share the same lines, so the trace tells which one failed. A failed ASSERT
        // ends the test and leaves the later cases unrun.
        SCOPED_TRACE("version " + std::to_string(c.version) + (c.withPanel ? " with panel" : " without panel"));
        // A new folder for each case: nothing extracted or built for the case before can pass for
        // the result of this one.
        TempFolder folder;
        const std::vector<uint8_t> payload = SamplePayload(c.version, c.withPanel);
        WriteBytes(folder / "show.bin", payload);
        ASSERT_EQ(RunShowtool({"extract", folder / "show.bin", "-o", folder / "x"}).status, 0);
        const RunResult build = RunShowtool({"build", folder / "x/show.json", "-o", folder / "again.bin"});
        ASSERT_EQ(build.status, 0) << build.err;
        EXPECT_EQ(ReadBytes(folder / "again.bin"), payload);
    }
}

TEST(ShowtoolRoundTrip, FormatVersionOptionOverridesTheDescription)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", SamplePayload(21, true));
    ASSERT_EQ(RunShowtool({"extract", folder / "show.bin", "-o", folder / "x"}).status, 0);
    ASSERT_EQ(RunShowtool({"build", folder / "x/show.json", "-o", folder / "v20.bin", "--format-version", "20"}).status,
              0);
    // The description was extracted from a version 21 payload, so equality with a version 20
    // payload shows both that the option wins and that nothing but the format differs.
    EXPECT_EQ(ReadBytes(folder / "v20.bin"), SamplePayload(20, true));
}

// A description naming PNG and JPEG photos, everything else left to defaults.
TEST(ShowtoolBuild, ReadsPhotosAndFillsDefaults)
{
    TempFolder folder;
    // Pure red, green and blue, then a mixed colour.
    WriteBytes(folder / "rgb.png", OneRowPng({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}}));
    // The raw string is closed around DEMO_FOLDER, a literal the compiler joins in. Image slots
    // count from 1: the PNG is slot 1, the null keeps slot 2 empty and the JPEG is slot 3, which
    // is the number the steps use.
    WriteText(folder / "show.json", R"({
        "images": [{"file": "rgb.png"}, null, {"file": ")" DEMO_FOLDER R"(/photos/rocket.jpg", "name": "Launch"}],
        "steps": [{"imageA": 1, "imageB": 3}, {"kind": "warp", "imageA": 3}]
    })");
    const RunResult build = RunShowtool({"build", folder / "show.json", "-o", folder / "show.bin"});
    ASSERT_EQ(build.status, 0) << build.err;

    Show show;
    ASSERT_TRUE(ReadPayload(folder / "show.bin", show, nullptr));
    const Raster& rgb = *show.images[1];
    ASSERT_EQ(rgb.width, 4);
    ASSERT_EQ(rgb.height, 1);
    const uint8_t expected[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 30, 20, 10};  // blue, green, red per pixel
    // Compares the 4 * 3 = 12 bytes of the pixels and no padding behind them. The mixed colour 10,
    // 20, 30 comes back as 30, 20, 10.
    EXPECT_EQ(std::memcmp(rgb.PixelAddress(0, 0), expected, sizeof expected), 0);
    // An image without a "name" is called after its file; the JPEG below has one and keeps it.
    EXPECT_STREQ(rgb.name, "rgb.png");
    // The empty slot stays in place as a null pointer, so the image after it keeps its number.
    EXPECT_EQ(show.images[2], nullptr);
    EXPECT_EQ(show.images[3]->width, 640);
    EXPECT_EQ(show.images[3]->height, 427);
    EXPECT_STREQ(show.images[3]->name, "Launch");

    // Defaults: the model's step defaults, a 640 x 480 canvas at 25 frames per second.
    EXPECT_EQ(show.canvasWidth, 640);
    EXPECT_EQ(show.canvasHeight, 480);
    // This is an index into the frame rates, not the rate itself.
    EXPECT_EQ(show.frameRateIndex, 5);
    const MorphStep& morph = *show.steps[0];
    EXPECT_EQ(morph.kind, 0);
    EXPECT_EQ(morph.durationIndex, 1);
    EXPECT_EQ(morph.cropA.width, 1.0f);
    EXPECT_EQ(morph.adjustB.saturation, 5);
    EXPECT_EQ(show.steps[1]->kind, 1);
    // No imageB was given; 0 means none, as slots count from 1.
    EXPECT_EQ(show.steps[1]->imageB, 0);

    PanelStyle panel;
    Show again;
    // Asking for a panel is what makes this read fail: the same file was read above with a null
    // panel.
    EXPECT_FALSE(ReadPayload(folder / "show.bin", again, &panel)) << "no panel record without a panel";
}

TEST(ShowtoolInfo, ReportsFramesImagesPanelAndPlaylistLength)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", SamplePayload(21, true));
    const RunResult info = RunShowtool({"info", folder / "show.bin", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const Json summary = Json::parse(info.out);
    EXPECT_EQ(summary["formatVersion"], 21);
    EXPECT_EQ(summary["framesPerSecond"], 15);
    // Step 0 at 15 frames per second: a 3-second morph, pauses of codes 1, 2, 3.
    const Json& morph = summary["steps"][0];
    EXPECT_EQ(morph["kind"], "morph");
    // 3 seconds * 15 frames.
    EXPECT_EQ(morph["morphFrames"], 45);
    // Half a second would be 7.5 frames and is cut to 7; the next two pauses are one and two whole
    // seconds.
    EXPECT_EQ(morph["pauseBeforeFrames"], 7);
    EXPECT_EQ(morph["pauseMiddleFrames"], 15);
    EXPECT_EQ(morph["pauseAfterFrames"], 30);
    // All pairs are counted here, the one marked deleted too; the mesh command drops that one.
    EXPECT_EQ(morph["keyPoints"], 3);
    EXPECT_EQ(morph["captionB"], "Second half");
    EXPECT_EQ(summary["steps"][1]["morphFrames"], 3);
    // The array starts at slot 1, so index 1 is slot 2. The whole object is compared: an empty
    // slot may carry no further keys.
    EXPECT_EQ(summary["images"][1], (Json{{"slot", 2}, {"empty", true}}));
    EXPECT_EQ(summary["images"][0]["width"], 7);
    EXPECT_EQ(summary["panel"]["panelImage"]["height"], 2);
    // 7 + 22 + 15 + 23, the way back 23 + 15 + 22, 30 after; then 3 for the warp.
    EXPECT_EQ(summary["playlistEntries"], 160);

    const RunResult text = RunShowtool({"info", folder / "show.bin"});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("playlist 160 entries"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("slot 2: empty"), std::string::npos) << text.out;
}

TEST(ShowtoolInfo, TellsAScreenSaverPayloadByItsMissingPanel)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", SamplePayload(20, false));
    const RunResult info = RunShowtool({"info", folder / "show.bin", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const Json summary = Json::parse(info.out);
    // On a const Json, [] needs the key to exist, so the panel has to be printed as null and not
    // left out.
    EXPECT_TRUE(summary["panel"].is_null());
    EXPECT_EQ(summary["formatVersion"], 20);
}

TEST(ShowtoolPlaylist, PrintsThePlaylistOfThePlayback)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", SamplePayload(21, true));
    auto sample = MakeSampleShow();
    // The expected list is computed in this process from the show in memory, while showtool
    // computes its own from the payload file.
    const std::vector<PlaylistEntry> entries = BuildPlaylistEntries(sample->show);
    // JSON is the default; --json stays for scripts that give it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"playlist", folder / "show.bin"}, {"playlist", folder / "show.bin", "--json"}}) {
        const RunResult run = RunShowtool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json printed = Json::parse(run.out);
        // Must stop here on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(printed.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            // Two numbers in braces make a JSON array, so each printed entry has to be [step,
            // frame].
            ASSERT_EQ(printed[i], (Json{entries[i].step, entries[i].frame})) << "entry " << i;
        }
    }
}

// The demo show builds from its description and survives the round trip.
TEST(ShowtoolDemo, BuildsAndRoundTrips)
{
    TempFolder folder;
    const RunResult build = RunShowtool({"build", DEMO_FOLDER "/show.json", "-o", folder / "demo.bin"});
    ASSERT_EQ(build.status, 0) << build.err;
    const RunResult info = RunShowtool({"info", folder / "demo.bin", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const Json summary = Json::parse(info.out);
    EXPECT_EQ(summary["steps"].size(), 3u);
    // The panel image and the frame mask must be there, or the round trip below would not cover
    // them.
    EXPECT_FALSE(summary["panel"]["panelImage"].is_null());
    EXPECT_FALSE(summary["frameMask"].is_null());
    EXPECT_GT(summary["playlistEntries"], 0);

    ASSERT_EQ(RunShowtool({"extract", folder / "demo.bin", "-o", folder / "x"}).status, 0);
    ASSERT_EQ(RunShowtool({"build", folder / "x/show.json", "-o", folder / "again.bin"}).status, 0);
    // The demo has no payload known beforehand, so its first build serves as the reference for the
    // second.
    EXPECT_EQ(ReadBytes(folder / "again.bin"), ReadBytes(folder / "demo.bin"));
}
