#include "framework/app.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own configuration folder and application object.
class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/framework_profile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app.SetRegistryKey("Harnobel");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path File() const { return m_dir / "Harnobel" / "Tessavin.ini"; }

    void WriteFile(const std::string& text)
    {
        fs::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }

    std::string ReadFile() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
    CWinApp m_app{"Tessavin"};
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
