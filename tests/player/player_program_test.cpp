// The player as a user starts it: a show made and bundled with showtool,
// run under its own X server with openbox managing the windows.
#include <gtest/gtest.h>

#include "framework/profile.h"
#include "show/payload_writer.h"
#include "tests/player/player_shows.h"
#include "tests/player/program_windows.h"
#include "tests/support/private_x_server.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

constexpr const char* kTitle = "Quelvaris Player";

// One run of a bundled player with a settings folder kept across runs.
class PlayerProgramTest : public testing::Test {
protected:
    void StartServer(int depth)
    {
        server = PrivateXServer::ForThisProcess(depth, true);
        ASSERT_NE(server, nullptr) << "Xvfb or openbox cannot be started";
        display = server->display();
    }
    void SetUp() override
    {
        configHome = folder / "config";
        // The programs' libraries keep some memory for the life of the process.
        setenv("LSAN_OPTIONS", "suppressions=" PROGRAM_LEAKS ":print_suppressions=0", 1);
    }

    int Setting(const char* name) const { return profile::ReadInt(SettingsPath(), "Preferences", name, -1); }
    std::string SettingsPath() const { return configHome + "/Harnobel/Tessavin.ini"; }

    // Starts the program and waits for its frame; 0 when none appears.
    Window Open(const std::string& program, StartedProgram*& run)
    {
        runs.push_back(std::make_unique<StartedProgram>(program, std::vector<std::string>{}, configHome));
        run = runs.back().get();
        return WaitForTitle(display, kTitle);
    }
    // Closes the frame as its close box does and waits for a clean end,
    // without a protocol error on the way (a maximized frame included).
    void Close(Window frame, StartedProgram& run)
    {
        RequestClose(display, frame);
        EXPECT_EQ(run.Wait(15000), 0) << run.ErrorOutput();
        EXPECT_EQ(run.ErrorOutput().find("X error"), std::string::npos) << run.ErrorOutput();
    }

    TempFolder folder;
    std::string configHome;
    PrivateXServer* server = nullptr;
    Display* display = nullptr;
    std::vector<std::unique_ptr<StartedProgram>> runs;
};

struct CanvasCase {
    int32_t canvasWidth;
    int32_t canvasHeight;
    int frameWidth;
    int frameHeight;
};

class FrameSizeTest : public PlayerProgramTest, public testing::WithParamInterface<CanvasCase> {};

TEST_P(FrameSizeTest, FrameSizeFollowsTheCanvas)
{
    StartServer(24);
    const CanvasCase c = GetParam();
    const std::string program = BundlePlayer(folder.path(), PlayerShowPayload(c.canvasWidth, c.canvasHeight, 2));
    StartedProgram* run = nullptr;
    const Window frame = Open(program, run);
    ASSERT_NE(frame, 0u) << run->ErrorOutput();
    Poll([&] { return ClientOnScreen(display, frame).width == c.frameWidth; });
    const ScreenRect client = ClientOnScreen(display, frame);
    EXPECT_EQ(client.width, c.frameWidth);
    EXPECT_EQ(client.height, c.frameHeight);
    Close(frame, *run);
}

INSTANTIATE_TEST_SUITE_P(Canvases, FrameSizeTest,
                         testing::Values(CanvasCase{100, 100, 400, 300}, CanvasCase{640, 480, 820, 660},
                                         CanvasCase{300, 100, 480, 300}));

// The frame's outer top-left corner on the screen, decorations included.
ScreenRect OuterRect(Display* display, Window frame)
{
    return ClientOnScreen(display, OuterWindow(display, frame));
}

TEST_F(PlayerProgramTest, PlacementIsStoredAndReopenedWithoutCreeping)
{
    StartServer(24);
    const std::string program = BundlePlayer(folder.path(), PlayerShowPayload(320, 240, 2));
    StartedProgram* run = nullptr;

    // No settings yet: the defaults, at (10, 10).
    Window frame = Open(program, run);
    ASSERT_NE(frame, 0u) << run->ErrorOutput();
    EXPECT_TRUE(Poll([&] { return OuterRect(display, frame).x == 10 && OuterRect(display, frame).y == 10; }));
    Close(frame, *run);
    EXPECT_EQ(Setting("FAMLeft"), 10);
    EXPECT_EQ(Setting("FAMTop"), 10);
    EXPECT_EQ(Setting("Maximized"), 0);
    EXPECT_EQ(Setting("UseHWAcceleration"), 0);

    // Moved by the user: the frame's new corner is stored.
    frame = Open(program, run);
    ASSERT_NE(frame, 0u);
    XMoveWindow(display, frame, 200, 150);
    XSync(display, False);
    EXPECT_TRUE(Poll([&] { return OuterRect(display, frame).x == 200 && OuterRect(display, frame).y == 150; }));
    Close(frame, *run);
    EXPECT_EQ(Setting("FAMLeft"), 200);
    EXPECT_EQ(Setting("FAMTop"), 150);

    // Reopened twice where it was, not lower by its title bar each time;
    // the second time it is maximized before it closes.
    for (int reopen = 0; reopen < 2; ++reopen) {
        frame = Open(program, run);
        ASSERT_NE(frame, 0u);
        EXPECT_TRUE(Poll([&] { return OuterRect(display, frame).x == 200 && OuterRect(display, frame).y == 150; }))
            << "at " << OuterRect(display, frame).x << ", " << OuterRect(display, frame).y;
        if (reopen == 1) {
            AskMaximized(display, frame);
            EXPECT_TRUE(Poll([&] { return IsMaximized(display, frame); }));
        }
        Close(frame, *run);
    }
    EXPECT_EQ(Setting("Maximized"), 1);
    // The restored corner, not the maximized one, however late the program
    // reads the window manager's events.
    EXPECT_EQ(Setting("FAMLeft"), 200);
    EXPECT_EQ(Setting("FAMTop"), 150);

    // Reopened maximized.
    frame = Open(program, run);
    ASSERT_NE(frame, 0u);
    EXPECT_TRUE(Poll([&] { return IsMaximized(display, frame); }));
    EXPECT_TRUE(Poll([&] { return ClientOnScreen(display, frame).width > 1000; }));
    Close(frame, *run);
}

// The size of the frame's pane, the control panel, as the program set it.
ScreenRect PanelSize(Display* display, Window frame)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    ScreenRect size;
    if (XQueryTree(display, frame, &root, &parent, &children, &count) && count > 0) {
        size = ClientOnScreen(display, children[0]);
    }
    if (children) {
        XFree(children);
    }
    return size;
}

// Logging out ends the player with SIGTERM or SIGHUP: it ends as a close
// does, with its placement stored.
class EndingSignalTest : public PlayerProgramTest, public testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, SignalEndsThePlayerAsACloseDoes)
{
    StartServer(24);
    const std::string program = BundlePlayer(folder.path(), PlayerShowPayload(320, 240, 2));
    StartedProgram* run = nullptr;
    const Window frame = Open(program, run);
    ASSERT_NE(frame, 0u) << run->ErrorOutput();
    XMoveWindow(display, frame, 200, 150);
    XSync(display, False);
    ASSERT_TRUE(Poll([&] { return OuterRect(display, frame).x == 200 && OuterRect(display, frame).y == 150; }));
    // The program lays its panel out anew once it has read the resize, and
    // with it the move before.
    XResizeWindow(display, frame, 540, 460);
    XSync(display, False);
    ASSERT_TRUE(Poll([&] { return PanelSize(display, frame).width == 540; }));
    kill(run->pid(), GetParam());
    EXPECT_EQ(run->Wait(15000), 0) << run->ErrorOutput();
    EXPECT_EQ(Setting("FAMLeft"), 200);
    EXPECT_EQ(Setting("FAMTop"), 150);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// Whether the frame, its window manager's frame included, lies wholly on
// the 1280 x 1024 screen.
bool WhollyOnScreen(Display* display, Window frame)
{
    const ScreenRect outer = OuterRect(display, frame);
    return outer.x >= 0 && outer.y >= 0 && outer.x + outer.width <= 1280 && outer.y + outer.height <= 1024;
}

struct PlacementCase {
    const char* name;
    bool windowManager;
    int32_t canvasWidth, canvasHeight;
    int storedLeft, storedTop;
};

class OnScreenTest : public PlayerProgramTest, public testing::WithParamInterface<PlacementCase> {};

// A stored corner off the screen (a monitor since removed) or a canvas
// larger than the screen still opens the whole frame on view, control bar
// included; the corner stored at the close is that of the frame on view.
TEST_P(OnScreenTest, FrameOpensWhollyOnTheScreen)
{
    const PlacementCase& c = GetParam();
    server = PrivateXServer::ForThisProcess(24, c.windowManager);
    ASSERT_NE(server, nullptr) << "Xvfb or openbox cannot be started";
    display = server->display();
    std::filesystem::create_directories(configHome + "/Harnobel");
    WriteText(SettingsPath(), "[Preferences]\nFAMLeft=" + std::to_string(c.storedLeft) +
                                  "\nFAMTop=" + std::to_string(c.storedTop) + "\n");
    const std::string program = BundlePlayer(folder.path(), PlayerShowPayload(c.canvasWidth, c.canvasHeight, 2));
    StartedProgram* run = nullptr;
    const Window frame = Open(program, run);
    ASSERT_NE(frame, 0u) << run->ErrorOutput();
    EXPECT_TRUE(Poll([&] { return WhollyOnScreen(display, frame); }))
        << "at " << OuterRect(display, frame).x << ", " << OuterRect(display, frame).y << " sized "
        << OuterRect(display, frame).width << " x " << OuterRect(display, frame).height;
    const ScreenRect outer = OuterRect(display, frame);
    if (c.canvasWidth + 180 > 1280) {
        EXPECT_EQ(outer.width, 1280) << "as large as the screen";
        EXPECT_EQ(outer.height, 1024);
    } else {
        EXPECT_EQ(ClientOnScreen(display, frame).width, c.canvasWidth + 180) << "its size from the canvas";
        EXPECT_EQ(ClientOnScreen(display, frame).height, c.canvasHeight + 180);
    }
    Close(frame, *run);
    EXPECT_EQ(Setting("FAMLeft"), outer.x);
    EXPECT_EQ(Setting("FAMTop"), outer.y);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, OnScreenTest,
    testing::Values(PlacementCase{"OffToTheRight", true, 640, 480, 3000, 100},
                    PlacementCase{"BeyondXsCoordinates", true, 640, 480, 100000, 100000},
                    PlacementCase{"AboveAndLeft", true, 640, 480, -5000, -900},
                    PlacementCase{"PartlyBelow", true, 640, 480, 600, 700},
                    PlacementCase{"CanvasLargerThanTheScreen", true, 1920, 1080, 10, 10},
                    PlacementCase{"HugeCanvas", true, 10000, 10000, 10, 10},
                    PlacementCase{"OffToTheRightWithoutAWindowManager", false, 640, 480, 3000, 100},
                    PlacementCase{"BeyondXsCoordinatesWithoutAWindowManager", false, 640, 480, 100000, 100000},
                    PlacementCase{"HugeCanvasWithoutAWindowManager", false, 10000, 10000, 10, 10}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// Starts the program and waits for a message box with that caption; closes
// it and answers the exit status, and in `errorOutput` when given what the
// program wrote to standard error.
int RunToMessage(Display* display, const std::string& program, const std::vector<std::string>& args,
                 const std::string& configHome, const std::string& caption, std::string* errorOutput = nullptr)
{
    StartedProgram run(program, args, configHome);
    const Window box = WaitForTitle(display, caption);
    EXPECT_NE(box, 0u) << "no message box \"" << caption << "\": " << run.ErrorOutput();
    EXPECT_EQ(WaitForTitle(display, kTitle, 200), 0u) << "no frame opens";
    if (box) {
        RequestClose(display, box);
    }
    const int status = run.Wait(15000);
    if (errorOutput != nullptr) {
        *errorOutput = run.ErrorOutput();
    }
    return status;
}

// A player whose payload is cut short in its first picture.
std::string WriteDamagedPlayer(const TempFolder& folder)
{
    std::vector<uint8_t> payload = PlayerShowPayload(320, 240, 2);
    payload.resize(payload.size() / 2);
    const std::string program = folder / "show-player";
    std::filesystem::copy_file(TESSAVIN, program);
    std::vector<uint8_t> bytes = ReadBytes(program);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    WriteBytes(program, bytes);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

TEST_F(PlayerProgramTest, DamagedPayloadIsRefusedWithAMessage)
{
    StartServer(24);
    const std::string program = WriteDamagedPlayer(folder);
    std::string error;
    EXPECT_EQ(RunToMessage(display, program, {}, configHome, "Tessavin", &error), 1);
    EXPECT_EQ(error, "tessavin: " + program + ": the show is damaged (cut short, or with values no show can hold)\n");
}

// A show made for the screen saver has no panel record: the message box
// says "File format error.", standard error says what the file is.
TEST_F(PlayerProgramTest, AShowForTheScreenSaverIsRefusedSayingSo)
{
    StartServer(24);
    Show show;
    show.canvasWidth = 320;
    show.canvasHeight = 240;
    show.imageCount = 2;
    show.images[1] = PatternRaster(64, 48, 3);
    show.steps[0] = std::make_unique<MorphStep>();
    show.steps[0]->kind = 2;
    show.steps[0]->imageA = 1;
    show.stepCount = 1;
    const std::string file = folder / "saver-show.bin";
    WriteBytes(file, WritePayload(show, nullptr, 21));
    std::string error;
    EXPECT_EQ(RunToMessage(display, TESSAVIN, {"--show", file}, configHome, "Tessavin", &error), 1);
    EXPECT_EQ(error,
              "tessavin: " + file + ": a show for the screen saver: it has no panel record, which the player needs\n");
}

// Whether the last row of a window reads back as the dialog face.
bool LastRowIsDialogFace(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, height - 1, unsigned(width), 1, AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    bool face = true;
    for (int x = 0; x < width && face; ++x) {
        face = (XGetPixel(image, x, 0) & 0xFFFFFF) == 0xF0F0F0;
    }
    XDestroyImage(image);
    return face;
}

// A dialog keeps its size: the window manager adds no resize handle along
// its bottom edge, so nothing but the side border lies below its face.
TEST_F(PlayerProgramTest, MessageBoxEndsWithItsFace)
{
    StartServer(24);
    StartedProgram run(WriteDamagedPlayer(folder), {}, configHome);
    const Window box = WaitForTitle(display, "Tessavin");
    ASSERT_NE(box, 0u) << run.ErrorOutput();
    const ScreenRect client = ClientOnScreen(display, box);
    EXPECT_TRUE(Poll([&] { return LastRowIsDialogFace(display, box, client.width, client.height); }));
    const ScreenRect outer = ClientOnScreen(display, OuterWindow(display, box));
    const int side = client.x - outer.x;
    const int below = outer.y + outer.height - (client.y + client.height);
    EXPECT_EQ(below, side) << "a strip of " << below - side << " rows below the message box";
    RequestClose(display, box);
    EXPECT_EQ(run.Wait(15000), 1);
}

TEST_F(PlayerProgramTest, EightBitDisplayIsRefusedAndSettingsStayUntouched)
{
    StartServer(8);
    const std::string program = BundlePlayer(folder.path(), PlayerShowPayload(320, 240, 2));
    // Stored settings of an earlier run must survive the refusal.
    std::filesystem::create_directories(configHome + "/Harnobel");
    WriteText(SettingsPath(), "[Preferences]\nFAMLeft=123\nFAMTop=45\nMaximized=1\nUseHWAcceleration=1\n");
    const std::vector<uint8_t> before = ReadBytes(SettingsPath());
    EXPECT_EQ(RunToMessage(display, program, {}, configHome, "Sorry."), 1);
    EXPECT_EQ(ReadBytes(SettingsPath()), before);
}

TEST_F(PlayerProgramTest, SixteenBitDisplayIsAccepted)
{
    StartServer(16);
    const std::string program = BundlePlayer(folder.path(), PlayerShowPayload(320, 240, 2));
    StartedProgram* run = nullptr;
    const Window frame = Open(program, run);
    ASSERT_NE(frame, 0u) << run->ErrorOutput();
    Close(frame, *run);
}

// The bottom rows of the frame's client area, as the server shows them: the
// panel's slider, its label and the buttons.
std::vector<unsigned long> PanelStrip(Display* display, Window frame)
{
    const ScreenRect client = ClientOnScreen(display, frame);
    std::vector<unsigned long> pixels;
    if (client.width <= 0 || client.height < 40) {
        return pixels;
    }
    XImage* image = XGetImage(display, frame, 0, client.height - 40, unsigned(client.width), 40, AllPlanes, ZPixmap);
    if (!image) {
        return pixels;
    }
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < client.width; ++x) {
            pixels.push_back(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return pixels;
}

// --play, as the demo starts its show: playback moves the slider on through
// many pictures without a click; a stopped player shows a few at most while
// it first paints.
TEST_F(PlayerProgramTest, PlayOptionPlaysWithoutAClick)
{
    StartServer(24);
    const std::string program = BundlePlayer(folder.path(), PlayerShowPayload(320, 240, 20));
    runs.push_back(std::make_unique<StartedProgram>(program, std::vector<std::string>{"--play"}, configHome));
    StartedProgram& run = *runs.back();
    const Window frame = WaitForTitle(display, kTitle);
    ASSERT_NE(frame, 0u) << run.ErrorOutput();
    std::set<std::vector<unsigned long>> pictures;
    EXPECT_TRUE(Poll(
        [&] {
            pictures.insert(PanelStrip(display, frame));
            return pictures.size() >= 10;
        },
        30000))
        << pictures.size() << " different pictures";
    Close(frame, run);
}

TEST_F(PlayerProgramTest, PlaysTheShowOfAnotherFileAndFromADeepFolder)
{
    StartServer(24);
    const std::vector<uint8_t> payload = PlayerShowPayload(320, 240, 2);
    // A path far longer than 260 characters.
    std::string deep = folder.path();
    for (int i = 0; i < 12; ++i) {
        deep += "/a-folder-with-a-long-name-" + std::to_string(i);
    }
    std::filesystem::create_directories(deep);
    ASSERT_GT(deep.size(), 300u);
    const std::string program = BundlePlayer(deep, payload);
    StartedProgram* run = nullptr;
    Window frame = Open(program, run);
    ASSERT_NE(frame, 0u) << run->ErrorOutput();
    Close(frame, *run);

    // --show with a bare payload, a show of the player and one of the screen saver.
    const std::string saverShow = folder / "saver-show";
    const RunResult bundled = RunShowtool({"bundle", deep + "/show.bin", "--program", ORVENDI, "-o", saverShow});
    ASSERT_EQ(bundled.status, 0) << bundled.err;
    for (const std::string& file : {deep + "/show.bin", program, saverShow}) {
        runs.push_back(
            std::make_unique<StartedProgram>(TESSAVIN, std::vector<std::string>{"--show", file}, configHome));
        frame = WaitForTitle(display, kTitle);
        ASSERT_NE(frame, 0u) << runs.back()->ErrorOutput();
        Close(frame, *runs.back());
    }
}

}  // namespace
