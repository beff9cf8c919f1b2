// The program orvendi, run as the platform and the user run it.
#include "framework/dc.h"
#include "show/payload_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/private_x_server.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"
#include "tests/support/uniform_raster.h"

#include "tests/framework/x11_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

// After GoogleTest: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

// The saver bundled with the sample show, and its settings folder.
class OrvendiProgram : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("LSAN_OPTIONS", "suppressions=" PROGRAM_LEAKS ":print_suppressions=0", 1);
        setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
        auto sample = MakeSampleShow();
        WriteBytes(m_folder / "show.bin", WritePayload(sample->show, nullptr, 21));
        const RunResult bundle = RunShowtool({"bundle", m_folder / "show.bin", "--program", ORVENDI, "-o", Saver()});
        ASSERT_EQ(bundle.status, 0) << bundle.err;
    }

    std::string Saver() const { return m_folder / "saver"; }
    std::string Settings() const { return m_folder / "config/Harnobel/Orvendi.ini"; }

    // Starts the program without waiting for it; what it writes to standard
    // error goes to ErrorOutput().
    pid_t Start(const std::string& program, const std::vector<std::string>& args)
    {
        std::vector<std::string> command{program};
        command.insert(command.end(), args.begin(), args.end());
        const pid_t pid = StartChild(command, {"", "", ErrorPath()});
        EXPECT_GT(pid, 0);
        return pid;
    }
    // Starts the program on another display.
    pid_t StartOn(const std::string& display, const std::string& program, const std::vector<std::string>& args)
    {
        const std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
        setenv("DISPLAY", display.c_str(), 1);
        const pid_t pid = Start(program, args);
        setenv("DISPLAY", saved.c_str(), 1);
        return pid;
    }
    std::string ErrorPath() const { return m_folder / "stderr.txt"; }
    // What the program started last wrote to standard error.
    std::string ErrorOutput() const
    {
        const std::vector<uint8_t> bytes = ReadBytes(ErrorPath());
        return std::string(bytes.begin(), bytes.end());
    }
    // Replaces the bundled saver by one with this payload.
    void BundleSaver(const std::vector<uint8_t>& payload)
    {
        WriteBytes(m_folder / "show.bin", payload);
        std::filesystem::remove(Saver());
        const RunResult bundle = RunShowtool({"bundle", m_folder / "show.bin", "--program", ORVENDI, "-o", Saver()});
        ASSERT_EQ(bundle.status, 0) << bundle.err;
    }

    // The exit status, or -1 when it has not ended in time (it is then killed).
    static int WaitExit(pid_t pid, std::chrono::milliseconds limit)
    {
        const int status = WaitChild(pid, int(limit.count()));
        if (status < 0) {
            KillChild(pid);
        }
        return status;
    }

    TempFolder m_folder;
};

// Share of the window's pixels that are not black, sampled on a 16 x 12 grid.
double LitShare(HWND window, int width, int height)
{
    int lit = 0;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 16; ++column) {
            const COLORREF colour = testx::ServerPixel(window, column * width / 16 + 2, row * height / 12 + 2);
            lit += colour != 0 && colour != 0xFFFFFFFF ? 1 : 0;
        }
    }
    return lit / 192.0;
}

// Waits up to ten seconds, the saver's start included, until at least
// `share` of the window's pixels are lit.
testing::AssertionResult LightsUp(HWND window, double share)
{
    RECT size{};
    if (!testx::GetWindowGeometry(window, &size)) {
        return testing::AssertionFailure() << "the window is gone";
    }
    double lit = 0;
    for (int i = 0; i < 50 && lit < share; ++i) {
        std::this_thread::sleep_for(200ms);
        lit = LitShare(window, size.right - size.left, size.bottom - size.top);
    }
    if (lit < share) {
        return testing::AssertionFailure() << "only " << lit << " of the window is lit, not " << share;
    }
    return testing::AssertionSuccess();
}

TEST_F(OrvendiProgram, AnswersHelpWithoutAShow)
{
    const RunResult run = RunProgram(ORVENDI, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: orvendi", 0), 0u) << run.out;
    // Not even the settings folder is made.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "config"));
}

// A command line it cannot take: one line naming the word at fault, before
// the show or the settings are touched.
TEST_F(OrvendiProgram, RefusesAnUnknownOptionNamingIt)
{
    const RunResult run = RunProgram("/usr/bin/timeout", {"20", Saver(), "/s", "--fullscreen"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orvendi: unknown option '--fullscreen' (see --help)\n");
    EXPECT_FALSE(std::filesystem::exists(Settings()));
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    bool damaged;  // the bundled payload cut short
};

class OrvendiRefusal : public OrvendiProgram, public testing::WithParamInterface<RefusalCase> {};

// Ends at once with a non-zero status and one line on standard error, without a window.
TEST_P(OrvendiRefusal, EndsSilently)
{
    const RefusalCase& c = GetParam();
    if (c.damaged) {
        std::vector<uint8_t> bytes = ReadBytes(Saver());
        bytes.resize(bytes.size() - 200);
        WriteBytes(Saver(), bytes);
        std::filesystem::permissions(Saver(), std::filesystem::perms::owner_all);
    }
    const pid_t pid = Start(Saver(), c.args);
    EXPECT_EQ(WaitExit(pid, 20s), 1);
}

const RefusalCase kRefusals[] = {
    {"DamagedWithoutArguments", {}, true},
    {"DamagedSettings", {"/c:4711"}, true},
    {"DamagedFullScreen", {"/s"}, true},
    {"DamagedPreview", {"/p", "12345"}, true},
    {"DamagedPasswordChange", {"/a", "1234"}, true},
    {"DamagedRoot", {"--root"}, true},
    {"DamagedWindowId", {"--window-id", "12345"}, true},
    {"WindowIdOfAMissingWindow", {"--window-id", "0x1FFFFFF0"}, false},
    {"WindowIdWithoutANumber", {"--window-id"}, false},
    {"ShowWithoutItsFile", {"/s", "--show"}, false},
    {"RootWithASwitch", {"--root", "/s"}, false},
    {"UnknownSwitch", {"/x"}, false},
    {"PreviewInWindowZero", {"/p:0"}, false},
    {"PreviewInAMissingWindow", {"/p", "0x1FFFFFF0"}, false},
    {"PreviewInAnImpossibleWindow", {"/p", "0x7FFFFFFF"}, false},
    {"ShowFileMissing", {"--show", "/nonexistent/show.bin", "/s"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, OrvendiRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(OrvendiProgram, WithoutAPayloadEndsSilentlyInFullScreen)
{
    const RunResult run = RunProgram("/usr/bin/timeout", {"20", ORVENDI, "/s"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("orvendi: no show can be read: ") + ORVENDI +
                           ": no show is appended to this program (play one with --show FILE, or append one with "
                           "showtool bundle)\n");
}

struct UnreadableShowCase {
    const char* name;
    const char* file;  // in the test's folder: "fifo", "folder", "show.json", "cut.bin"
    const char* why;   // what standard error says after the file's name
};

class OrvendiUnreadableShow : public OrvendiProgram, public testing::WithParamInterface<UnreadableShowCase> {};

// A --show file that holds no show it can play: status 1 at once, without
// waiting on a pipe, and one line naming the file and why.
TEST_P(OrvendiUnreadableShow, SaysWhichFileAndWhy)
{
    const UnreadableShowCase& c = GetParam();
    ASSERT_EQ(mkfifo((m_folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(m_folder / "folder");
    WriteText(m_folder / "show.json", "\n  {\"canvas\": [640, 480]}\n");
    std::vector<uint8_t> cut = ReadBytes(m_folder / "show.bin");
    cut.resize(cut.size() - 200);
    WriteBytes(m_folder / "cut.bin", cut);
    const std::string file = m_folder / c.file;
    const RunResult run = RunProgram("/usr/bin/timeout", {"20", ORVENDI, "--show", file, "/s"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orvendi: no show can be read: " + file + ": " + c.why + "\n");
}

const UnreadableShowCase kUnreadableShows[] = {
    {"Fifo", "fifo", "not a regular file (a show is read from a file)"},
    {"Folder", "folder", "not a regular file (a show is read from a file)"},
    {"Missing", "missing.bin", "No such file or directory"},
    {"Description", "show.json", "a show description, not a show (build the show from it first with showtool build)"},
    {"CutShort", "cut.bin", "the show is damaged (cut short, or with values no show can hold)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OrvendiUnreadableShow, testing::ValuesIn(kUnreadableShows),
                         [](const testing::TestParamInfo<UnreadableShowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OrvendiProgram, PasswordChangeEndsAtOnceAndKeepsTheSettings)
{
    std::filesystem::create_directories(m_folder / "config/Harnobel");
    WriteText(Settings(), "[Options]\nStretch=7\nUseHWAcc=7\n");
    const pid_t pid = Start(Saver(), {"/a", "1234"});
    EXPECT_EQ(WaitExit(pid, 20s), 0);
    std::ifstream in(Settings());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[Options]\nStretch=7\nUseHWAcc=1\n");
}

// Every mode that opens a window says that there is no display.
TEST_F(OrvendiProgram, WithoutADisplayEndsWithStatusOneSayingSo)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    const std::vector<std::vector<std::string>> modes = {{}, {"/s"}, {"/p", "12345"}, {"--root"}, {"--window-id", "5"}};
    for (const std::vector<std::string>& mode : modes) {
        std::vector<std::string> args{"20", Saver()};
        args.insert(args.end(), mode.begin(), mode.end());
        unsetenv("DISPLAY");
        const RunResult unset = RunProgram("/usr/bin/timeout", args);
        setenv("DISPLAY", ":9999", 1);
        const RunResult unreachable = RunProgram("/usr/bin/timeout", args);
        EXPECT_EQ(unset.status, 1) << args.back();
        EXPECT_EQ(unset.err, "orvendi: cannot open display (DISPLAY is not set)\n") << args.back();
        EXPECT_EQ(unreachable.status, 1) << args.back();
        EXPECT_EQ(unreachable.err, "orvendi: cannot open display :9999\n") << args.back();
    }
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}

TEST_F(OrvendiProgram, ReadsAnotherFilesShowWithSpacesInItsPath)
{
    std::filesystem::create_directories(m_folder / "my shows");
    std::filesystem::copy_file(m_folder / "show.bin", m_folder / "my shows/the show.bin");
    // The password change ends at once, after the show was read.
    const RunResult run = RunProgram(ORVENDI, {"--show", m_folder / "my shows/the show.bin", "/a", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(OrvendiProgram, FullScreenShowsThePicturesAndEndsOnAMovement)
{
    SKIP_WITHOUT_DISPLAY();
    testx::MovePointer(300, 300);
    const pid_t pid = Start(Saver(), {"/s"});
    EXPECT_TRUE(LightsUp(testx::ScreenRoot(), 0.2));
    testx::MovePointer(310, 300);
    EXPECT_EQ(WaitExit(pid, 10s), 0);
    EXPECT_TRUE(std::filesystem::exists(Settings()));
    EXPECT_EQ(ErrorOutput(), "");
}

struct FirstInputCase {
    const char* name;
    bool click;  // a click over another window raised above the saver, else a key while another window has the focus
};

class OrvendiFullScreenInput : public OrvendiProgram, public testing::WithParamInterface<FirstInputCase> {};

// Full screen without a window manager: the saver holds keyboard and
// pointer, so the first key or click ends it wherever the focus is and
// whatever window is raised; the grab goes with it.
TEST_P(OrvendiFullScreenInput, TheFirstKeyOrClickEndsIt)
{
    SKIP_WITHOUT_DISPLAY();
    const FirstInputCase& c = GetParam();
    // The pointer rests over the other window, at the top-left corner.
    testx::MovePointer(100, 100);
    const HWND other = testx::CreateForeignWindow(200, 200);
    testx::FocusForeignWindow(other);
    ASSERT_FALSE(testx::InputGrabbedElsewhere());
    const pid_t pid = Start(Saver(), {"/s"});
    EXPECT_TRUE(LightsUp(testx::ScreenRoot(), 0.2));
    EXPECT_TRUE(testx::InputGrabbedElsewhere());
    if (c.click) {
        testx::ClickOnTop(other, 100, 100, 1);
    } else {
        testx::PressKey("space");
    }
    EXPECT_EQ(WaitExit(pid, 10s), 0);
    EXPECT_EQ(ErrorOutput(), "");
    EXPECT_FALSE(testx::InputGrabbedElsewhere());
    testx::DestroyForeignWindow(other);
}

INSTANTIATE_TEST_SUITE_P(Inputs, OrvendiFullScreenInput,
                         testing::Values(FirstInputCase{"ClickOverARaisedWindow", true},
                                         FirstInputCase{"KeyWhileAnotherWindowHasTheFocus", false}),
                         [](const testing::TestParamInfo<FirstInputCase>& info) {
                             return std::string(info.param.name);
                         });

// SIGTERM (how xscreensaver ends its programs) and SIGINT end the saver
// through its usual path: exit status 0 and the settings written.
TEST_F(OrvendiProgram, EndsCleanlyOnTerminationSignals)
{
    SKIP_WITHOUT_DISPLAY();
    for (const int signal : {SIGTERM, SIGINT}) {
        std::filesystem::remove(Settings());
        const HWND pane = testx::CreateForeignWindow(152, 112);
        const pid_t pid = Start(Saver(), {"/p", std::to_string(pane)});
        EXPECT_TRUE(LightsUp(pane, 0.5));
        kill(pid, signal);
        EXPECT_EQ(WaitExit(pid, 10s), 0) << "signal " << signal;
        EXPECT_EQ(ErrorOutput(), "") << "signal " << signal;
        EXPECT_TRUE(std::filesystem::exists(Settings()));
        testx::DestroyForeignWindow(pane);
    }
}

struct LentWindowCase {
    const char* name;
    const char* option;
    bool idInVariable;  // the window named by XSCREENSAVER_WINDOW in hexadecimal, not after the option
};

class OrvendiInALentWindow : public OrvendiProgram, public testing::WithParamInterface<LentWindowCase> {};

// xscreensaver's ways to lend a window: the show fills it whatever the
// pointer does, and the saver ends when the window goes away, leaving it
// where and as large as it was.
TEST_P(OrvendiInALentWindow, FillsItAndEndsWithIt)
{
    SKIP_WITHOUT_DISPLAY();
    const LentWindowCase& c = GetParam();
    const HWND lent = testx::CreateForeignWindow(320, 240);
    std::vector<std::string> args{c.option};
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(lent));
    if (c.idInVariable) {
        setenv("XSCREENSAVER_WINDOW", hex, 1);
    } else {
        args.push_back(std::to_string(lent));
    }
    const pid_t pid = Start(Saver(), args);
    unsetenv("XSCREENSAVER_WINDOW");
    EXPECT_TRUE(LightsUp(lent, 0.9));
    testx::MovePointer(10, 10);
    testx::MovePointer(200, 200);
    std::this_thread::sleep_for(500ms);
    RECT geometry{};
    ASSERT_TRUE(testx::GetWindowGeometry(lent, &geometry));
    EXPECT_EQ(geometry.left, 0);
    EXPECT_EQ(geometry.top, 0);
    EXPECT_EQ(geometry.right, 320);
    EXPECT_EQ(geometry.bottom, 240);
    testx::DestroyForeignWindow(lent);
    EXPECT_EQ(WaitExit(pid, 10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Options, OrvendiInALentWindow,
                         testing::Values(LentWindowCase{"WindowId", "--window-id", false},
                                         LentWindowCase{"SingleDashWindowId", "-window-id", false},
                                         LentWindowCase{"RootNamedByTheVariable", "--root", true}),
                         [](const testing::TestParamInfo<LentWindowCase>& info) {
                             return std::string(info.param.name);
                         });

// Without XSCREENSAVER_WINDOW, --root draws on the desktop until it is told to end.
TEST_F(OrvendiProgram, RootAloneDrawsOnTheDesktop)
{
    SKIP_WITHOUT_DISPLAY();
    unsetenv("XSCREENSAVER_WINDOW");
    const pid_t pid = Start(Saver(), {"-root"});
    EXPECT_TRUE(LightsUp(testx::ScreenRoot(), 0.2));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid, 10s), 0);
}

TEST_F(OrvendiProgram, APreviewPlaysInItsPaneAndEndsWithIt)
{
    SKIP_WITHOUT_DISPLAY();
    testx::MovePointer(1000, 900);
    const HWND pane = testx::CreateForeignWindow(152, 112);
    const pid_t pid = Start(Saver(), {"/p", std::to_string(pane)});
    EXPECT_TRUE(LightsUp(pane, 0.5));
    testx::DestroyForeignWindow(pane);
    EXPECT_EQ(WaitExit(pid, 10s), 0);
    EXPECT_EQ(ErrorOutput(), "");
}

// A show of large pictures, whose preparation ahead takes long: stopped at
// any moment, the saver ends normally, never by a signal.
TEST_F(OrvendiProgram, EndsCleanlyWhenStoppedDuringThePreparationOfLargePictures)
{
    SKIP_WITHOUT_DISPLAY();
    Show show;
    show.canvasWidth = 640;
    show.canvasHeight = 480;
    show.loop = 1;
    show.imageCount = 4;
    for (int slot = 1; slot < 4; ++slot) {
        show.images[slot] = UniformRaster(3000, 3000, uint8_t(60 * slot), 90, 200);
    }
    for (int i = 0; i < 3; ++i) {
        auto step = std::make_unique<MorphStep>();
        step->kind = 0;
        step->imageA = 1 + i;
        step->imageB = 1 + (i + 1) % 3;
        step->durationIndex = 1;
        step->adjustA = {1, 90, 3, 6, 7, 4, 2};
        show.steps[show.stepCount++] = std::move(step);
    }
    BundleSaver(WritePayload(show, nullptr, 21));
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> after(500, 6000);
    for (int run = 0; run < 4; ++run) {
        const HWND lent = testx::CreateForeignWindow(320, 240);
        const pid_t pid = Start(Saver(), {"--window-id", std::to_string(lent)});
        const int delay = after(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitExit(pid, 30s), 0) << "stopped after " << delay << " ms: " << ErrorOutput();
        testx::DestroyForeignWindow(lent);
    }
}

struct LostDisplayCase {
    const char* name;
    std::vector<std::string> args;
};

class OrvendiLosesItsDisplay : public OrvendiProgram, public testing::WithParamInterface<LostDisplayCase> {};

// The X server goes away while the saver draws: no X or OpenGL call can
// follow, so it ends at once with status 1 and says why.
TEST_P(OrvendiLosesItsDisplay, EndsWithStatusOneAndAMessage)
{
    PrivateXServer server(640, 480, 24, false);
    ASSERT_FALSE(server.name().empty()) << "Xvfb cannot be started";
    const pid_t pid = StartOn(server.name(), Saver(), GetParam().args);
    // Long enough for the show to be drawing.
    std::this_thread::sleep_for(2500ms);
    server.Kill();
    EXPECT_EQ(WaitExit(pid, 20s), 1);
    EXPECT_EQ(ErrorOutput(), "saver: lost the connection to the X server " + server.name() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, OrvendiLosesItsDisplay,
                         testing::Values(LostDisplayCase{"FullScreen", {"/s"}}, LostDisplayCase{"Root", {"--root"}}),
                         [](const testing::TestParamInfo<LostDisplayCase>& info) {
                             return std::string(info.param.name);
                         });

// The colour of a pixel of the root window, each channel scaled to 8 bits.
struct ReadColour {
    int red = -1;
    int green = -1;
    int blue = -1;
};

int ScaledChannel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return int(((pixel >> shift) & mask) * 255 / mask);
}

ReadColour RootPixel(Display* display, int x, int y)
{
    ReadColour colour;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
        const unsigned long pixel = XGetPixel(image, 0, 0);
        colour = {ScaledChannel(pixel, image->red_mask), ScaledChannel(pixel, image->green_mask),
                  ScaledChannel(pixel, image->blue_mask)};
        XDestroyImage(image);
    }
    return colour;
}

class OrvendiAtDepth : public OrvendiProgram, public testing::WithParamInterface<int> {};

// With 5 or 6 bits a channel, each keeps the top bits of its value: the
// colours read back are the show's within the step of one unit.
TEST_P(OrvendiAtDepth, DrawsTheShowsColours)
{
    const int depth = GetParam();
    Show show;
    show.canvasWidth = 320;
    show.canvasHeight = 240;
    show.loop = 1;
    show.imageCount = 2;
    show.images[1] = UniformRaster(64, 48, 50, 100, 200);
    auto step = std::make_unique<MorphStep>();
    step->kind = 2;
    step->imageA = 1;
    show.steps[show.stepCount++] = std::move(step);
    BundleSaver(WritePayload(show, nullptr, 21));

    PrivateXServer server(640, 480, depth, false);
    ASSERT_FALSE(server.name().empty()) << "Xvfb cannot be started";
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(DefaultDepth(display, DefaultScreen(display)), depth);
    const pid_t pid = StartOn(server.name(), Saver(), {"--root"});
    const auto near = [](int read, int wanted) { return std::abs(read - wanted) <= 8; };
    ReadColour colour;
    for (int i = 0; i < 50 && !(near(colour.red, 200) && near(colour.green, 100) && near(colour.blue, 50)); ++i) {
        std::this_thread::sleep_for(200ms);
        colour = RootPixel(display, 320, 240);
    }
    EXPECT_TRUE(near(colour.red, 200)) << colour.red;
    EXPECT_TRUE(near(colour.green, 100)) << colour.green;
    EXPECT_TRUE(near(colour.blue, 50)) << colour.blue;
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid, 10s), 0);
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Depths, OrvendiAtDepth, testing::Values(15, 16, 24));

// With a palette the pictures cannot be shown: refused as the player refuses.
TEST_F(OrvendiProgram, RefusesAnEightBitDisplay)
{
    PrivateXServer server(640, 480, 8, false);
    ASSERT_FALSE(server.name().empty()) << "Xvfb cannot be started";
    for (const char* mode : {"/s", "--root"}) {
        const pid_t pid = StartOn(server.name(), Saver(), {mode});
        EXPECT_EQ(WaitExit(pid, 20s), 1) << mode;
        EXPECT_EQ(ErrorOutput(),
                  "orvendi: the display has 8 bits per pixel; the saver needs true colour (15 bits or more)\n")
            << mode;
    }
}

}  // namespace
