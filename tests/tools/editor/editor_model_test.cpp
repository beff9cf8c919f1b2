// The editor's model in process: a description loaded, changed, saved and
// refused, and a frame of its show drawn.
#include "playback/model/playback_model.h"
#include "playback/model/playlist.h"
#include "tests/support/released_fifo.h"
#include "tests/support/sample_show.h"
#include "tools/common/tool_error.h"
#include "tools/editor/model/editor_state.h"
#include "tools/editor/model/folder_photos.h"
#include "tools/editor/model/key_point_steps.h"
#include "tools/editor/model/not_in_show.h"
#include "tools/editor/model/playlist_spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A morph of two photos with three pairs, then a pan and zoom.
const char kDescription[] = R"({
  "canvasWidth": 160,
  "canvasHeight": 120,
  "framesPerSecond": 10,
  "images": [{"file": "photos/astronaut.jpg"}, {"file": "photos/hopper.jpg"}],
  "steps": [
    {"kind": "morph", "imageA": 1, "imageB": 2, "duration": 1,
     "points": [{"a": [0.3, 0.3], "b": [0.35, 0.3]}, {"a": [0.7, 0.3], "b": [0.65, 0.35]},
                {"a": [0.5, 0.7], "b": [0.5, 0.75]}]},
    {"kind": "panZoom", "imageA": 2, "duration": 1}
  ]
})";

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The description in a temporary folder with its photos.
class EditorModel : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "photos");
        for (const char* photo : {"astronaut.jpg", "hopper.jpg"}) {
            fs::copy_file(fs::path(TEST_PHOTOS) / photo, folder / "photos" / photo);
        }
        WriteText(path, kDescription);
    }
    void TearDown() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / ("editor_model_test_" + std::to_string(getpid()) + "_" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path path = folder / "show.json";
};

TEST_F(EditorModel, LoadsTheDescriptionAndBuildsItsShow)
{
    EditorState state(path.string());
    EXPECT_EQ(state.Description(), Json::parse(kDescription));
    EXPECT_FALSE(state.Unsaved());
    const Show& show = state.BuiltShow();
    ASSERT_EQ(show.stepCount, 2);
    EXPECT_EQ(show.steps[0]->pointCount, 3);
    const PlaylistSpans spans = SpansOfPlaylist(show);
    ASSERT_EQ(spans.steps.size(), 2u);
    EXPECT_EQ(spans.steps[0].first, 0);
    EXPECT_EQ(spans.steps[1].last, spans.entries - 1);
    EXPECT_EQ(PlayedEntryCount(show), spans.entries);
}

TEST_F(EditorModel, ChangedPointsRebuildTheShowAndItsMesh)
{
    EditorState state(path.string());
    Json changed = state.Description();
    changed["steps"][0]["points"].push_back({{"a", {0.5, 0.4}}, {"b", {0.5, 0.45}}});
    EXPECT_TRUE(state.Replace(changed).empty());
    EXPECT_TRUE(state.Unsaved());
    EXPECT_EQ(state.Description(), changed);
    EXPECT_EQ(state.BuiltShow().steps[0]->pointCount, 4);
    const StepMesh mesh = MeshOfStep(state.BuiltShow(), 0);
    EXPECT_EQ(mesh.pairs, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_GT(mesh.step.triangleCount, 0);
    EXPECT_TRUE(mesh.folds.empty());
}

TEST_F(EditorModel, SavesTheDescriptionKeepingThePreviousFile)
{
    EditorState state(path.string());
    Json changed = state.Description();
    changed["steps"][0]["points"][0]["a"] = {0.25, 0.3};
    state.Replace(changed);
    state.Save();
    EXPECT_FALSE(state.Unsaved());
    EXPECT_EQ(ReadText(path.string() + ".bak"), kDescription);
    EXPECT_EQ(ReadText(path), changed.dump(2) + "\n");
}

TEST_F(EditorModel, RefusesWhatItCannotAnswer)
{
    EditorState state(path.string());
    const Json before = state.Description();
    Json bad = before;
    bad["steps"][0]["imageB"] = 7;
    EXPECT_THROW(state.Replace(bad), ToolError);
    EXPECT_EQ(state.Description(), before);
    EXPECT_EQ(state.BuiltShow().steps[0]->pointCount, 3);

    EXPECT_THROW(state.SlotPicture(3), NotInShow);
    EXPECT_EQ(state.SlotPicture(2).width, state.BuiltShow().images[2]->width);
    EXPECT_THROW(RequireKeyPoints(state.BuiltShow(), 1), ToolError);
    EXPECT_NO_THROW(RequireKeyPoints(state.BuiltShow(), 0));

    // Photos outside the description's folder: by "..", by an absolute
    // path and through a symbolic link.
    fs::create_directory_symlink(fs::path(TEST_PHOTOS), folder / "linked");
    for (const std::string& file : {std::string("../astronaut.jpg"), std::string(TEST_PHOTOS) + "/hopper.jpg",
                                    std::string("linked/hopper.jpg")}) {
        Json outside = before;
        outside["images"][0]["file"] = file;
        EXPECT_THROW(state.Replace(outside), ToolError) << file;
        EXPECT_EQ(state.Description(), before) << file;
    }
}

TEST_F(EditorModel, ADescriptionThatDoesNotBuildIsKeptButRefusesItsShow)
{
    Json bad = Json::parse(kDescription);
    bad["steps"][0]["duration"] = 0.7;
    WriteText(path, bad.dump());
    EditorState state(path.string());
    EXPECT_EQ(state.Description(), bad);
    EXPECT_THROW(state.BuiltShow(), ToolError);
    EXPECT_THROW(state.FramePng(0, 16, 12), ToolError);
}

TEST_F(EditorModel, APhotoIsCheckedAndReadAsTheSameFile)
{
    // A FIFO is refused before it is read, without waiting on it.
    {
        const ReleasedFifo fifo((folder / "photos" / "fifo.png").string());
        FolderPhotos photos(folder);
        try {
            photos.Load((folder / "photos" / "fifo.png").string());
            ADD_FAILURE() << "a FIFO was read as a photo";
        } catch (const ToolError& refusal) {
            EXPECT_NE(std::string(refusal.what()).find("not a regular file"), std::string::npos) << refusal.what();
        }
    }

    // A link in the folder that leads by turns to a photo inside it
    // (256 x 256) and to one outside (320 x 240): each load gives the inside
    // photo or a refusal, never the outside one.
    const fs::path link = folder / "turning.jpg";
    const fs::path outside = fs::path(TEST_PHOTOS) / "aero1.jpg";
    fs::create_symlink("photos/astronaut.jpg", link);
    std::atomic<bool> done{false};
    std::thread turner([&] {
        for (bool in = false; !done; in = !in) {
            const fs::path next = folder / "turning.next";
            fs::create_symlink(in ? fs::path("photos/astronaut.jpg") : outside, next);
            fs::rename(next, link);
        }
    });
    int inside = 0;
    int outsideLoads = 0;
    for (int i = 0; i < 2000; ++i) {
        FolderPhotos photos(folder);
        try {
            const int32_t width = photos.Load(link.string())->width;
            inside += width == 256 ? 1 : 0;
            outsideLoads += width == 320 ? 1 : 0;
        } catch (const ToolError&) {
        }
    }
    done = true;
    turner.join();
    EXPECT_EQ(outsideLoads, 0) << "loaded the photo outside the folder " << outsideLoads << " times";
    EXPECT_GT(inside, 0);
}

// The spans and the count, counted without building the playlist, are those
// of the playlist as the programs build it, up to the longest one.
TEST(EditorPlaylist, SpansAndCountAreThoseOfTheBuiltPlaylist)
{
    const struct {
        const char* name;
        int32_t pauseAfter;  // the first step's pause code; -1: as it is, -2: just within the longest playlist
        bool firstWithoutPicture;
    } cases[] = {
        {"as it is", -1, false},
        {"first step without its picture", -1, true},
        {"the longest playlist", -2, false},
        {"a playlist too long to play", 1 << 24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = MakeSampleShow();
        Show& show = sample->show;
        if (c.firstWithoutPicture) {
            show.steps[0]->imageA = 0;
        }
        if (c.pauseAfter == -2) {
            show.steps[0]->pauseAfter = 0;
            const int64_t rest = CountPlaylistEntries(show);
            const int32_t base = Show::frameRateTable[static_cast<size_t>(show.frameRateIndex)];
            show.steps[0]->pauseAfter = static_cast<int32_t>(1 + (kMaxPlaylistEntries - rest) / base);
            ASSERT_GT(CountPlaylistEntries(show), kMaxPlaylistEntries - base);
        } else if (c.pauseAfter >= 0) {
            show.steps[0]->pauseAfter = c.pauseAfter;
        }
        PlaybackModel model(show);
        model.BuildPlaylist(false, false);
        const PlaylistSpans spans = SpansOfPlaylist(show);
        EXPECT_EQ(spans.entries, model.EntryCount());
        ASSERT_EQ(spans.steps.size(), static_cast<size_t>(show.stepCount));
        for (int32_t step = 0; step < show.stepCount; ++step) {
            const std::vector<PlaylistEntry>& entries = model.Playlist();
            const auto first =
                std::find_if(entries.begin(), entries.end(), [step](const PlaylistEntry& e) { return e.step == step; });
            const auto last = std::find_if(entries.rbegin(), entries.rend(),
                                           [step](const PlaylistEntry& e) { return e.step == step; });
            EXPECT_EQ(spans.steps[step].first, first == entries.end() ? -1 : first - entries.begin()) << step;
            EXPECT_EQ(spans.steps[step].last, last == entries.rend() ? -1 : entries.rend() - last - 1) << step;
        }
        if (model.EntryCount() == 0) {
            EXPECT_THROW(PlayedEntryCount(show), NotInShow);
        } else {
            EXPECT_EQ(PlayedEntryCount(show), model.EntryCount());
        }
    }
}

TEST_F(EditorModel, DrawsAFrameAsPng)
{
    EditorState state(path.string());
    const std::string png = state.FramePng(0, 32, 24);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Width and height in the header, big-endian.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x20\0\0\0\x18", 8));
    // A changed show draws through the same renderer.
    Json changed = state.Description();
    changed["steps"][0]["points"][0]["b"] = {0.4, 0.3};
    state.Replace(changed);
    EXPECT_NE(state.FramePng(5, 32, 24), "");
}

// Each photo is decoded once and its rows shared by every slot that names
// it; photos no longer named are dropped, and those no show holds are
// kept only up to the limit.
TEST_F(EditorModel, KeepsEachPhotoOnceAndOnlyWhileNamed)
{
    EditorState state(path.string());
    const size_t both = state.PhotoBytes();
    EXPECT_GT(both, 0u);
    Json many = state.Description();
    many["images"] = Json::array();
    for (int slot = 0; slot < 200; ++slot) {
        many["images"].push_back({{"file", "photos/hopper.jpg"}});
    }
    state.Replace(many);
    const Show& show = state.BuiltShow();
    ASSERT_EQ(show.imageCount, 201);
    for (int32_t slot = 2; slot < show.imageCount; ++slot) {
        ASSERT_EQ(show.images[slot]->pixels.get(), show.images[1]->pixels.get()) << "slot " << slot;
    }
    // The astronaut is no longer named: only the hopper is kept.
    const size_t hopper = state.PhotoBytes();
    EXPECT_LT(hopper, both);
    // A copy of a slot's picture is a picture of its own.
    const Raster copy(*show.images[1]);
    EXPECT_NE(copy.pixels.get(), show.images[1]->pixels.get());
    EXPECT_EQ(std::memcmp(copy.pixels.get(), show.images[1]->pixels.get(),
                          static_cast<size_t>(copy.stride) * static_cast<size_t>(copy.height)),
              0);
    // A refused description: its photos are kept for the next try, the
    // show's stay.
    Json refused = state.Description();
    refused["images"][0]["file"] = "photos/astronaut.jpg";
    refused["steps"][1]["duration"] = 0.7;
    EXPECT_THROW(state.Replace(refused), ToolError);
    EXPECT_EQ(state.PhotoBytes(), both);
    state.Replace(many);
    EXPECT_EQ(state.PhotoBytes(), hopper);
}

// A photo goes once no show holds it and the last build did not name it.
TEST_F(EditorModel, APhotoGoesOnceNeitherAShowNorTheLastBuildHasIt)
{
    FolderPhotos photos(folder);
    photos.StartBuild();
    std::unique_ptr<Raster> held = photos.Load((folder / "photos/hopper.jpg").string());
    photos.Load((folder / "photos/astronaut.jpg").string());
    photos.DropUnused();
    const size_t both = photos.DecodedBytes();
    photos.StartBuild();
    photos.DropUnused();
    const size_t hopper = photos.DecodedBytes();
    EXPECT_LT(hopper, both);
    held.reset();
    photos.StartBuild();
    photos.DropUnused();
    EXPECT_EQ(photos.DecodedBytes(), 0u);
}

}  // namespace
