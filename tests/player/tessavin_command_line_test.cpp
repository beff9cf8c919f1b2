#include "player/tessavin_options.h"
#include "tests/support/run_showtool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(TessavinOptions, ReadsTheCommandLine)
{
    using Action = TessavinOptions::Action;
    // The file and flag columns count only in the Play rows; for Help, Version and Refuse they are
    // fillers that the loop doesn't compare.
    const struct {
        std::vector<const char*> args;
        Action action;
        const char* showFile;
        bool playAtStart;
    } cases[] = {
        {{}, Action::Play, "", false},
        {{"--show", "a show"}, Action::Play, "a show", false},
        {{"--play"}, Action::Play, "", true},
        {{"--show", "a show", "--play"}, Action::Play, "a show", true},
        {{"--play", "--show", "a show"}, Action::Play, "a show", true},
        {{"--help"}, Action::Help, "", false},
        {{"-h"}, Action::Help, "", false},
        {{"--version"}, Action::Version, "", false},
        {{"--show", "x", "--help"}, Action::Help, "", false},
        {{"--play", "--help"}, Action::Help, "", false},
        {{"--show"}, Action::Refuse, "", false},
        {{"--show", ""}, Action::Refuse, "", false},
        {{"--show", "a", "--show", "b"}, Action::Refuse, "", false},
        {{"--play=yes"}, Action::Refuse, "", false},
        {{"/s"}, Action::Refuse, "", false},
        {{"show.bin"}, Action::Refuse, "", false},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"tessavin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // The vector ends at the last argument with no null pointer after it, so the parser has to
        // stop at the count. For {"--show", "a show"} the count is 3, the program's name included.
        const TessavinOptions options = ParseTessavinOptions(int(argv.size()), argv.data());
        EXPECT_EQ(options.action, c.action) << argv.size();
        if (c.action == Action::Play) {
            EXPECT_EQ(options.showFile, c.showFile);
            EXPECT_EQ(options.playAtStart, c.playAtStart);
        }
        // An error text has to be present exactly when the action is Refuse, so a refusal without
        // a reason fails as well as a stray message on an accepted line.
        EXPECT_EQ(options.error.empty(), c.action != Action::Refuse);
    }
}

// The program answers these without a display and without opening a window.
TEST(TessavinProgram, PrintsHelpAndVersionAndRefusesWithoutADisplay)
{
    unsetenv("DISPLAY");
    const RunResult help = RunProgram(TESSAVIN, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: tessavin [--show FILE] [--play]"), std::string::npos);
    EXPECT_NE(help.out.find("  --play "), std::string::npos);
    EXPECT_NE(help.out.find("their description has a \"panel\""), std::string::npos) << help.out;
    for (const char* key : {"Space", "Left, Right", "Home, End"}) {
        EXPECT_NE(help.out.find(key), std::string::npos) << key;
    }
    const RunResult version = RunProgram(TESSAVIN, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tessavin ", 0), 0u);
    const RunResult unknown = RunProgram(TESSAVIN, {"--bogus"});
    // A faulty command line gives status 2, while a show that cannot be read or a missing display
    // gives 1.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown argument '--bogus'"), std::string::npos);
    // With DISPLAY unset the complaint is still about the file, which holds only while the show is
    // read before the display is opened.
    const RunResult missing = RunProgram(TESSAVIN, {"--show", "/nonexistent/show.bin"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read /nonexistent/show.bin"), std::string::npos);
    // A pipe or a folder is refused at once, without waiting for a writer.
    TempFolder folder;
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here ever does.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(folder / "folder");
    for (const char* name : {"fifo", "folder"}) {
        // If the program did hang, timeout would end it after 20 seconds with status 124, so the
        // test fails instead of stalling.
        const RunResult notAFile = RunProgram("/usr/bin/timeout", {"20", TESSAVIN, "--show", folder / name});
        EXPECT_EQ(notAFile.status, 1) << name;
        EXPECT_EQ(notAFile.err,
                  "tessavin: cannot read " + (folder / name) + ": not a regular file (a show is read from a file)\n");
    }
    const RunResult noDisplay = RunProgram(TESSAVIN, {});
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_NE(noDisplay.err.find("no X display"), std::string::npos);
}

}  // namespace
