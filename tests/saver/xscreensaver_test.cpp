// The bundled saver under a real xscreensaver, the way Linux users run it.
#include "framework/dc.h"
#include "show/payload_writer.h"
#include "tests/framework/x11_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// xscreensaver refuses to run its programs as root; this user runs both then.
constexpr uid_t kUnprivilegedUser = 65534;
constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr const char* kXscreensaver = "/usr/bin/xscreensaver";
constexpr const char* kXscreensaverCommand = "/usr/bin/xscreensaver-command";
constexpr const char* kHackFolder = "/usr/libexec/xscreensaver";
constexpr const char* kGlVisualHelper = "/usr/libexec/xscreensaver/xscreensaver-gl-visual";
// Ample for a loaded machine (LeakSanitizer's search of the whole heap at
// exit alone takes seconds); a saver that ignores the signal never ends.
constexpr auto kEndLimit = 10s;

// No fading, locking or splash screen to wait for, and no blanking of its
// own in the test's time.
const char kQuietSettings[] =
    "timeout:\t1:00:00\n"
    "cycle:\t0:00:00\n"
    "lock:\tFalse\n"
    "fade:\tFalse\n"
    "unfade:\tFalse\n"
    "splash:\tFalse\n"
    "dpmsEnabled:\tFalse\n";

// The settings before showtool screensaver adds ours.
struct DaemonCase {
    const char* name;
    const char* mode;
    bool othersDisabled;
};

const DaemonCase kDaemonCases[] = {
    // The first program of the list: showtool adds ours as the only one.
    {"OneSaver", "mode:\tone\nselected:\t0\n", false},
    // A saver picked at random among the enabled ones: ours alone.
    {"RandomSaver", "mode:\trandom\n", true},
};

// xscreensaver adds the savers it ships to a list that lacks them, enabled:
// this list holds every one installed, disabled, as xscreensaver writes it.
std::string OtherSaversDisabled()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kHackFolder)) {
        const std::string name = entry.path().filename();
        if (name.rfind("xscreensaver", 0) != 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    std::string list = "programs:\t\\\n";
    for (const std::string& name : names) {
        list += "-\t\t\t\t" + name + " --root \\n\\\n";
    }
    return list + "\n";
}

// In random mode xscreensaver draws among all the savers it knows (ours,
// and its own that the list disables) and gives up after four draws per
// saver, about one time in 55 with a single one enabled; then the test
// activates it again.
constexpr int kActivations = 5;
constexpr const char* kGivenUp = "no programs enabled";

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The commands the daemon's log says it started.
std::vector<std::string> StartedCommands(const std::string& log)
{
    const std::string mark = ": forked \"";
    std::vector<std::string> commands;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        commands.push_back(log.substr(from, log.find('"', from) - from));
    }
    return commands;
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), X_OK) == 0;
}

// The processes running the program at `path` that have not ended; an
// ended one may wait as a zombie for a parent that is gone.
std::vector<pid_t> RunningProcessesOf(const std::string& path)
{
    std::vector<pid_t> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code linkError;
        if (fs::read_symlink(entry.path() / "exe", linkError) != path) {
            continue;
        }
        std::ifstream status(entry.path() / "status");
        std::string line;
        bool zombie = false;
        while (std::getline(status, line)) {
            zombie = zombie || (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos);
        }
        if (!zombie) {
            found.push_back(std::stoi(name));
        }
    }
    return found;
}

// Colours of the screen on a 16 x 12 grid.
std::vector<COLORREF> ScreenSamples()
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<COLORREF> samples;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 16; ++column) {
            samples.push_back(testx::ServerPixel(testx::ScreenRoot(), column * width / 16 + width / 32,
                                                 row * height / 12 + height / 24));
        }
    }
    return samples;
}

double LitShare(const std::vector<COLORREF>& samples)
{
    if (samples.empty()) {
        return 0;
    }
    int lit = 0;
    for (const COLORREF colour : samples) {
        lit += colour != 0 ? 1 : 0;
    }
    return double(lit) / double(samples.size());
}

class UnderXscreensaver : public testing::TestWithParam<DaemonCase> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(Exists(kXscreensaver) && Exists(kXscreensaverCommand))
            << "xscreensaver is missing: scripts/setup installs it";
        // Without it xscreensaver leaves our OpenGL saver out of its random choice.
        ASSERT_TRUE(Exists(kGlVisualHelper)) << "xscreensaver-gl is missing: scripts/setup installs it";
        m_asRoot = geteuid() == 0;
        if (m_asRoot && (!Exists(kSetpriv) || RunAsUser({"/bin/true"}).status != 0)) {
            GTEST_SKIP() << "running as root, and " << kSetpriv << " cannot switch to uid " << kUnprivilegedUser
                         << ": no unprivileged user can run xscreensaver, which refuses root";
        }
        // Our folder may sit where only root can enter: everything the user
        // needs is copied into a folder it can read.
        fs::permissions(m_folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(Home());
        auto sample = MakeSampleShow();
        WriteBytes(m_folder / "show.bin", WritePayload(sample->show, nullptr, 21));
        // The way users make a show into a screen saver.
        WriteText(Home() + "/.xscreensaver", std::string(GetParam().mode) + kQuietSettings +
                                                 (GetParam().othersDisabled ? OtherSaversDisabled() : ""));
        const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
        setenv("HOME", Home().c_str(), 1);
        const RunResult bundle =
            RunShowtool({"screensaver", m_folder / "show.bin", "--program", ORVENDI, "-o", Saver()});
        setenv("HOME", savedHome.c_str(), 1);
        ASSERT_EQ(bundle.status, 0) << bundle.err;
        EXPECT_EQ(bundle.err, "") << "no warning with xscreensaver-gl installed";
        fs::copy_file(PROGRAM_LEAKS, m_folder / "leaks.supp");
        fs::permissions(m_folder / "leaks.supp", fs::perms::owner_read | fs::perms::others_read);

        if (const char* authority = std::getenv("XAUTHORITY")) {
            fs::copy_file(authority, Home() + "/.Xauthority");
        }
        if (m_asRoot) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Home())) {
                ASSERT_EQ(chown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedUser), 0);
            }
            ASSERT_EQ(chown(Home().c_str(), kUnprivilegedUser, kUnprivilegedUser), 0);
        }
    }

    void TearDown() override
    {
        if (m_daemon > 0) {
            kill(m_daemon, SIGTERM);
            WaitChild(m_daemon);
        }
        for (const pid_t left : RunningProcessesOf(Saver())) {
            kill(left, SIGKILL);
        }
    }

    std::string Home() const { return m_folder / "home"; }
    std::string Saver() const { return m_folder / "orvendi-show"; }

    // The command line that runs a program as the user, with only the
    // environment it needs.
    std::vector<std::string> AsUser(const std::vector<std::string>& command) const
    {
        std::vector<std::string> line;
        if (m_asRoot) {
            line = {kSetpriv, "--reuid=" + std::to_string(kUnprivilegedUser),
                    "--regid=" + std::to_string(kUnprivilegedUser), "--clear-groups", "/usr/bin/env"};
        } else {
            line = {"/usr/bin/env"};
        }
        line.insert(line.end(), {"-i", "HOME=" + Home(), std::string("DISPLAY=") + std::getenv("DISPLAY"),
                                 "PATH=/usr/bin:/bin", "LSAN_OPTIONS=suppressions=" + (m_folder / "leaks.supp")});
        if (std::getenv("XAUTHORITY") != nullptr) {
            line.push_back("XAUTHORITY=" + Home() + "/.Xauthority");
        }
        line.insert(line.end(), command.begin(), command.end());
        return line;
    }

    RunResult RunAsUser(const std::vector<std::string>& command) const
    {
        const std::vector<std::string> line = AsUser(command);
        return RunProgram(line.front(), std::vector<std::string>(line.begin() + 1, line.end()));
    }

    // Starts xscreensaver in the background, its output in the folder.
    void StartDaemon()
    {
        const std::vector<std::string> line = AsUser({kXscreensaver, "--no-splash", "--verbose"});
        const std::string log = m_folder / "xscreensaver.log";
        m_daemon = StartChild(line, {"", log, log});
        ASSERT_GT(m_daemon, 0);
    }

    std::string Screenshot(const std::string& which) const
    {
        return std::string(SCREENSHOT_DIR) + "/xscreensaver_" + GetParam().name + "_" + which + ".png";
    }

    std::string DaemonLog() const
    {
        std::ifstream in(m_folder / "xscreensaver.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TempFolder m_folder;
    bool m_asRoot = false;
    pid_t m_daemon = 0;
};

// Activating starts our saver and shows our pictures, moving; deactivating
// ends our program at once through its usual end (the settings it writes
// there appear), and nothing of it is left running.
TEST_P(UnderXscreensaver, ActivatingShowsOurPicturesAndDeactivatingEndsUsCleanly)
{
    StartDaemon();
    std::vector<pid_t> ours;
    for (int activation = 0; activation < kActivations && ours.empty(); ++activation) {
        if (activation > 0) {
            ASSERT_EQ(RunAsUser({kXscreensaverCommand, "-deactivate"}).status, 0);
        }
        const size_t givenUp = Count(DaemonLog(), kGivenUp);
        // The daemon answers once it has started.
        bool activated = false;
        for (int i = 0; i < 100 && !activated; ++i) {
            std::this_thread::sleep_for(200ms);
            activated = RunAsUser({kXscreensaverCommand, "-activate"}).status == 0;
        }
        ASSERT_TRUE(activated) << DaemonLog();
        for (int i = 0; i < 100 && ours.empty() && Count(DaemonLog(), kGivenUp) == givenUp; ++i) {
            std::this_thread::sleep_for(200ms);
            ours = RunningProcessesOf(Saver());
        }
    }
    ASSERT_EQ(ours.size(), 1u) << DaemonLog();
    for (const std::string& started : StartedCommands(DaemonLog())) {
        EXPECT_TRUE(started == "xscreensaver-gl-visual" || started == Saver() + " --root")
            << "xscreensaver started " << started;
    }

    // Started half a second after its window; give a loaded machine time.
    std::vector<COLORREF> first;
    for (int i = 0; i < 50 && LitShare(first) < 0.5; ++i) {
        std::this_thread::sleep_for(200ms);
        first = ScreenSamples();
    }
    testx::SaveScreenshot(testx::ScreenRoot(), Screenshot("first").c_str());
    // The picture holds still through the show's pauses (up to 2 s).
    std::vector<COLORREF> second = first;
    for (int i = 0; i < 50 && second == first; ++i) {
        std::this_thread::sleep_for(200ms);
        second = ScreenSamples();
    }
    testx::SaveScreenshot(testx::ScreenRoot(), Screenshot("second").c_str());
    EXPECT_GE(LitShare(first), 0.5) << DaemonLog();
    EXPECT_GE(LitShare(second), 0.5);
    EXPECT_NE(first, second) << "the pictures do not move";

    const std::string settings = Home() + "/.config/Harnobel/Orvendi.ini";
    EXPECT_FALSE(fs::exists(settings));
    ASSERT_EQ(RunAsUser({kXscreensaverCommand, "-deactivate"}).status, 0);
    const auto deactivated = std::chrono::steady_clock::now();
    while (!RunningProcessesOf(Saver()).empty() && std::chrono::steady_clock::now() - deactivated < kEndLimit) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(RunningProcessesOf(Saver()).empty()) << "the saver has not ended\n" << DaemonLog();
    std::ifstream written(settings);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[Options]\nStretch=1\nUseHWAcc=0\n") << "the saver did not end through its usual path";
}

INSTANTIATE_TEST_SUITE_P(Modes, UnderXscreensaver, testing::ValuesIn(kDaemonCases),
                         [](const testing::TestParamInfo<DaemonCase>& info) { return std::string(info.param.name); });

}  // namespace
