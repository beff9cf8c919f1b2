#include "framework/app.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

#include "tests/support/settings_file_test.h"

namespace {

// Each test gets its own configuration folder and application object.
class Settings : public SettingsFileTest {
protected:
    Settings() : SettingsFileTest("Tessavin") {}
};

TEST_F(Settings, RoundTripWithTheExactNamesInTheFile)
{
    EXPECT_TRUE(m_app.WriteProfileInt("Preferences", "UseHWAcceleration", 1));
    EXPECT_TRUE(m_app.WriteProfileInt("Preferences", "FAMLeft", -20));
    EXPECT_TRUE(m_app.WriteProfileInt("Options", "Stretch", 0));
    EXPECT_TRUE(m_app.WriteProfileInt("Preferences", "FAMLeft", 35));
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "UseHWAcceleration", 0)), 1);
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMLeft", 10)), 35);
    EXPECT_EQ(int(m_app.GetProfileInt("Options", "Stretch", 1)), 0);
    EXPECT_EQ(ReadFile(), "[Preferences]\nUseHWAcceleration=1\nFAMLeft=35\n[Options]\nStretch=0\n");
}

TEST_F(Settings, MissingFileGivesDefaults)
{
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 10);
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "Maximized", 0)), 0);
}

TEST_F(Settings, CorruptContentGivesDefaults)
{
    const char* cases[] = {
        "\x01\x02\xff\xfe garbage without structure",
        "[Preferences]\nFAMTop=12abc\n",
        "[Preferences]\nFAMTop=\n",
        "[Preferences]\nFAMTop=99999999999999\n",
        "FAMTop=5\n",             // outside any section
        "[Options]\nFAMTop=5\n",  // in another section
    };
    for (const char* text : cases) {
        WriteFile(text);
        EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 10) << text;
    }
}

// A hostile file gives the defaults or the values it holds, and the next
// write replaces it with a file that reads back.
TEST_F(Settings, HostileFileGivesDefaultsOrItsValuesAndIsReplacedOnWrite)
{
    const std::string longLine(1000000, 'x');
    const std::string binary("\0\xff\x01[Preferences]\0\nFAMTop\0=5\n\xfe\xfe", 24);
    struct Case {
        const char* name;
        std::string text;
        int expected;
    } const cases[] = {
        {"larger than a megabyte", "[Preferences]\nFAMTop=5\n" + std::string(2 << 20, ';'), 10},
        {"a line of a megabyte before the value", longLine + "\n[Preferences]\nFAMTop=5\n", 5},
        {"a value a megabyte long", "[Preferences]\nFAMTop=" + std::string(1000000, '7') + "\n", 10},
        {"binary bytes in names", binary, 10},
        {"a name ending in a zero byte", std::string("[Preferences]\nFAMTop\0x=5\n", 24), 10},
        {"names that repeat: the first counts", "[Preferences]\nFAMTop=5\nFAMTop=6\n[Preferences]\nFAMTop=7\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.text);
        EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), c.expected);
        ASSERT_TRUE(m_app.WriteProfileInt("Preferences", "FAMTop", 8));
        EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 8);
        EXPECT_LE(fs::file_size(File()), c.text.size() + 32);
    }
}

// A settings path that is a folder or a pipe reads as defaults without
// waiting, and a write replaces the pipe with a file.
TEST_F(Settings, PathThatIsNoPlainFileGivesDefaults)
{
    fs::create_directories(File().parent_path());
    ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 10);
    ASSERT_TRUE(m_app.WriteProfileInt("Preferences", "FAMTop", 8));
    EXPECT_TRUE(fs::is_regular_file(File()));
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 8);
}

TEST_F(Settings, NamesMatchWithoutCaseAndOtherLinesSurviveAWrite)
{
    WriteFile("; kept comment\n[preferences]\nfamtop = 7\nOther=3\n");
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 7);
    EXPECT_TRUE(m_app.WriteProfileInt("Preferences", "FAMTop", 8));
    EXPECT_EQ(ReadFile(), "; kept comment\n[preferences]\nFAMTop=8\nOther=3\n");
}

TEST_F(Settings, WritingReplacesTheFileAtomically)
{
    ASSERT_TRUE(m_app.WriteProfileInt("Preferences", "FAMLeft", 1));
    // A second name for the old file keeps the old contents: the new file
    // was written beside it and renamed over it, never written in place.
    fs::path old = m_dir / "old.ini";
    fs::create_hard_link(File(), old);
    ASSERT_TRUE(m_app.WriteProfileInt("Preferences", "FAMLeft", 2));
    std::ifstream in(old);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(second, "FAMLeft=1");
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMLeft", 0)), 2);
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(File().parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(Settings, UnwritableFolderFailsAndKeepsDefaults)
{
    // A plain file where the key's folder should be.
    std::ofstream(m_dir / "Harnobel") << "not a folder";
    EXPECT_FALSE(m_app.WriteProfileInt("Preferences", "FAMLeft", 5));
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMLeft", 10)), 10);
}

}  // namespace
