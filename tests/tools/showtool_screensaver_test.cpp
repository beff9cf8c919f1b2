// showtool screensaver: bundles a show and adds it to ~/.xscreensaver.
#include "tests/support/sample_show.h"
#include "tests/tools/run_showtool.h"
#include "tools/payload_writer.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string Replace(std::string text, const std::string& mark, const std::string& by)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

struct SettingsCase {
    const char* name;
    const char* before;  // null: no settings file yet
    const char* after;   // @ENTRY@ stands for our entry
};

class ShowtoolScreensaver : public testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override
    {
        m_savedHome = getenv("HOME") != nullptr ? getenv("HOME") : "";
        setenv("HOME", Home().c_str(), 1);
        fs::create_directories(Home());
        auto sample = MakeSampleShow();
        WriteBytes(m_folder / "show.bin", WritePayload(sample->show, nullptr, 21));
    }
    void TearDown() override { setenv("HOME", m_savedHome.c_str(), 1); }

    std::string Home() const { return m_folder / "home"; }
    std::string Settings() const { return Home() + "/.xscreensaver"; }
    RunResult Register(const std::string& out)
    {
        return RunShowtool({"screensaver", m_folder / "show.bin", "--program", PAYLOAD_PROBE, "-o", out});
    }

    TempFolder m_folder;
    std::string m_savedHome;
};

// The entry comes first in the list; everything else stays as it was, and a
// second run changes nothing.
TEST_P(ShowtoolScreensaver, AddsTheSaverToTheListOnce)
{
    const SettingsCase& c = GetParam();
    if (c.before != nullptr) {
        WriteText(Settings(), c.before);
        chmod(Settings().c_str(), 0600);
    }
    const std::string saver = m_folder / "savers/show";
    fs::create_directories(m_folder / "savers");
    const RunResult run = Register(saver);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string expected = Replace(c.after, "@ENTRY@", "GL: " + saver + " --root");
    EXPECT_EQ(ReadText(Settings()), expected);
    EXPECT_EQ(RunProgram(saver, {}).out, "2 steps\n") << "the bundle plays the show";
    struct stat info {};
    ASSERT_EQ(stat(Settings().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.before != nullptr ? 0600u : 0644u);

    ASSERT_EQ(Register(saver).status, 0);
    EXPECT_EQ(ReadText(Settings()), expected);
    // Nothing but the settings file was written into HOME.
    EXPECT_EQ(std::distance(fs::directory_iterator(Home()), fs::directory_iterator()), 1);
}

const SettingsCase kSettingsCases[] = {
    {"NoSettingsYet", nullptr, "programs:\t\\\n\t@ENTRY@ \\n\n"},
    {"NoList", "mode:\trandom\nlock:\tFalse\n", "mode:\trandom\nlock:\tFalse\nprograms:\t\\\n\t@ENTRY@ \\n\n"},
    {"NoFinalNewline", "mode:\trandom", "mode:\trandom\nprograms:\t\\\n\t@ENTRY@ \\n\n"},
    {"AListOfOthers",
     "mode:\tone\nprograms:\t\t\\\n\t\t\t\tmaze -root \\n\\\n  GL:\t\tgears -root \\n\\\n\nlock:\tFalse\n",
     "mode:\tone\nprograms:\t\\\n\t@ENTRY@ \\n\\\n\t\t\\\n\t\t\t\tmaze -root \\n\\\n  GL:\t\tgears -root "
     "\\n\\\n\nlock:\tFalse\n"},
    {"AListOnOneLine", "programs: maze -root\nlock: False\n",
     "programs:\t\\\n\t@ENTRY@ \\n\\\n maze -root\nlock: False\n"},
    {"TheKeyInsideAnotherValue", "textLiteral:\tsome \\\nprograms: words\n",
     "textLiteral:\tsome \\\nprograms: words\nprograms:\t\\\n\t@ENTRY@ \\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShowtoolScreensaver, testing::ValuesIn(kSettingsCases),
                         [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(ShowtoolScreensaver, QuotesAPathWithSpaces)
{
    fs::create_directories(m_folder / "my savers");
    const std::string saver = m_folder / "my savers/the show";
    ASSERT_EQ(Register(saver).status, 0);
    EXPECT_EQ(ReadText(Settings()), "programs:\t\\\n\tGL: '" + saver + "' --root \\n\n");
}

TEST_F(ShowtoolScreensaver, RefusesAPathTheListCannotHoldAndWritesNothing)
{
    WriteText(Settings(), "mode:\tone\n");
    const RunResult run = Register(m_folder / "it's");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot hold this path"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(Settings()), "mode:\tone\n");
    EXPECT_FALSE(fs::exists(m_folder / "it's"));
}

TEST_F(ShowtoolScreensaver, RefusesADamagedShowAndLeavesTheSettingsAlone)
{
    WriteText(Settings(), "mode:\tone\n");
    std::vector<uint8_t> bytes = ReadBytes(m_folder / "show.bin");
    bytes.resize(bytes.size() / 2);
    WriteBytes(m_folder / "show.bin", bytes);
    EXPECT_EQ(Register(m_folder / "saver").status, 1);
    EXPECT_EQ(ReadText(Settings()), "mode:\tone\n");
}

}  // namespace
