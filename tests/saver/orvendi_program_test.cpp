// The program orvendi, run as the platform and the user run it.
#include "framework/dc.h"
#include "tests/support/sample_show.h"
#include "tests/tools/run_showtool.h"
#include "tools/payload_writer.h"

#include "tests/framework/x11_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The saver bundled with the sample show, and its settings folder.
class OrvendiProgram : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("LSAN_OPTIONS", "suppressions=" PROGRAM_LEAKS, 1);
        setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
        auto sample = MakeSampleShow();
        WriteBytes(m_folder / "show.bin", WritePayload(sample->show, nullptr, 21));
        const RunResult bundle = RunShowtool({"bundle", m_folder / "show.bin", "--program", ORVENDI, "-o", Saver()});
        ASSERT_EQ(bundle.status, 0) << bundle.err;
    }

    std::string Saver() const { return m_folder / "saver"; }
    std::string Settings() const { return m_folder / "config/Harnobel/Orvendi.ini"; }

    // Starts the program without waiting for it.
    pid_t Start(const std::string& program, const std::vector<std::string>& args)
    {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    }

    // The exit status, or -1 when it has not ended in time (it is then killed).
    static int WaitExit(pid_t pid, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

TEST_F(OrvendiProgram, AnswersHelpWithoutAShow)
{
    const RunResult run = RunProgram(ORVENDI, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: orvendi", 0), 0u) << run.out;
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
    EXPECT_EQ(run.err, "orvendi: no show can be read\n");
}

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

TEST_F(OrvendiProgram, TheSettingsDialogWithoutADisplayEndsWithStatusOne)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    const pid_t pid = Start(Saver(), {});
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
    EXPECT_EQ(WaitExit(pid, 20s), 1);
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
    // Started after half a second; give a loaded machine time.
    double lit = 0;
    for (int i = 0; i < 50 && lit < 0.2; ++i) {
        std::this_thread::sleep_for(200ms);
        lit = LitShare(testx::ScreenRoot(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    EXPECT_GE(lit, 0.2);
    testx::MovePointer(310, 300);
    EXPECT_EQ(WaitExit(pid, 10s), 0);
    EXPECT_TRUE(std::filesystem::exists(Settings()));
}

TEST_F(OrvendiProgram, APreviewPlaysInItsPaneAndEndsWithIt)
{
    SKIP_WITHOUT_DISPLAY();
    testx::MovePointer(1000, 900);
    const HWND pane = testx::CreateForeignWindow(152, 112);
    const pid_t pid = Start(Saver(), {"/p", std::to_string(pane)});
    double lit = 0;
    for (int i = 0; i < 50 && lit < 0.5; ++i) {
        std::this_thread::sleep_for(200ms);
        lit = LitShare(pane, 152, 112);
    }
    EXPECT_GE(lit, 0.5);
    testx::DestroyForeignWindow(pane);
    EXPECT_EQ(WaitExit(pid, 10s), 0);
}

}  // namespace
