// cmake --install: the programs, their manual pages and the documentation
// the pages name, and the installed showtool making a show into a screen
// saver with the orvendi beside it; the showtool of the build tree does so
// with the orvendi of its build.
#include "show/payload_writer.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Install, PutsEachProgramWithItsManualPageAndTheyMakeAScreenSaver)
{
    TempFolder folder;
    const RunResult install = RunProgram(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", folder / "usr"});
    ASSERT_EQ(install.status, 0) << install.err;
    for (const char* program : {"orvendi", "showtool"}) {
        EXPECT_EQ(access((folder / "usr/bin/" + program).c_str(), X_OK), 0) << program;
        EXPECT_TRUE(fs::is_regular_file(folder / "usr/share/man/man1/" + program + ".1")) << program;
    }
    // Whatever else is installed comes with its page too.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "usr/bin")) {
        const std::string page = folder / "usr/share/man/man1/" + entry.path().filename().string() + ".1";
        EXPECT_TRUE(fs::is_regular_file(page)) << page;
    }
    // The description format is installed where showtool's page says, with
    // the pictures it shows; no page names the source tree's docs/.
    const std::string format = folder / "usr/share/doc/morphshows/show-format.md";
    EXPECT_TRUE(fs::is_regular_file(format));
    EXPECT_TRUE(fs::is_regular_file(folder / "usr/share/doc/morphshows/caption-motions/still-1.png"));
    const std::vector<uint8_t> showtoolPage = ReadBytes(folder / "usr/share/man/man1/showtool.1");
    EXPECT_NE(std::string(showtoolPage.begin(), showtoolPage.end()).find(".IR " + format), std::string::npos);
    const std::string editor = folder / "usr/share/doc/morphshows/editor.md";
    EXPECT_TRUE(fs::is_regular_file(editor));
    EXPECT_NE(std::string(showtoolPage.begin(), showtoolPage.end()).find(".IR " + editor), std::string::npos);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "usr/share/man/man1")) {
        const std::vector<uint8_t> page = ReadBytes(entry.path());
        EXPECT_EQ(std::string(page.begin(), page.end()).find("docs/"), std::string::npos) << entry.path();
    }

    auto sample = MakeSampleShow();
    WriteBytes(folder / "show.bin", WritePayload(sample->show, nullptr, 21));
    fs::create_directories(folder / "home");
    const std::string savedHome = getenv("HOME") != nullptr ? getenv("HOME") : "";
    setenv("HOME", (folder / "home").c_str(), 1);
    const RunResult made =
        RunProgram(folder / "usr/bin/showtool", {"screensaver", folder / "show.bin", "-o", folder / "saver"});
    setenv("HOME", savedHome.c_str(), 1);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::vector<uint8_t> settings = ReadBytes(folder / "home/.xscreensaver");
    EXPECT_EQ(std::string(settings.begin(), settings.end()),
              "programs:\t\\\n\tGL: " + (folder / "saver") + " --root \\n\n");
    // The password change ends at once, once the show was read.
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    EXPECT_EQ(RunProgram(folder / "saver", {"/a", "1"}).status, 0);
    unsetenv("XDG_CONFIG_HOME");
}

TEST(Install, TheBuiltShowtoolMakesAScreenSaverOfTheBuiltOrvendi)
{
    TempFolder folder;
    auto sample = MakeSampleShow();
    WriteBytes(folder / "show.bin", WritePayload(sample->show, nullptr, 21));
    fs::create_directories(folder / "home");
    const std::string savedHome = getenv("HOME") != nullptr ? getenv("HOME") : "";
    setenv("HOME", (folder / "home").c_str(), 1);
    const RunResult made = RunShowtool({"screensaver", folder / "show.bin", "-o", folder / "saver"});
    setenv("HOME", savedHome.c_str(), 1);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::vector<uint8_t> orvendi = ReadBytes(ORVENDI);
    const std::vector<uint8_t> saver = ReadBytes(folder / "saver");
    ASSERT_GT(saver.size(), orvendi.size());
    EXPECT_TRUE(std::equal(orvendi.begin(), orvendi.end(), saver.begin())) << "the saver is no copy of " << ORVENDI;
}

}  // namespace
