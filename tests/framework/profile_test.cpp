#include "framework/app.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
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

// A settings file kept elsewhere (a folder of dotfiles) and linked to: the
// write goes where the links lead, and the links stay.
TEST_F(Settings, AFileNamedThroughLinksIsWrittenWhereTheyLead)
{
    const fs::path dotfiles = m_dir / "dotfiles";
    const struct {
        const char* name;
        fs::path link;      // what the settings file's name links to
        fs::path second;    // when not empty, a second link on the way: link leads to it, it to the file
        bool targetExists;  // false: the link leads to no file yet
    } cases[] = {
        {"absolute link", dotfiles / "Tessavin.ini", "", true},
        {"relative link", "../dotfiles/Tessavin.ini", "", true},
        {"link to a link", dotfiles / "second.ini", "Tessavin.ini", true},
        {"link to no file yet", dotfiles / "Tessavin.ini", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "Harnobel");
        fs::remove_all(dotfiles);
        fs::create_directories(File().parent_path());
        fs::create_directories(dotfiles);
        if (c.targetExists) {
            std::ofstream(dotfiles / "Tessavin.ini") << "; mine\n[Preferences]\nFAMTop=1\n";
        }
        if (!c.second.empty()) {
            fs::create_symlink(c.second, dotfiles / "second.ini");
        }
        fs::create_symlink(c.link, File());
        ASSERT_TRUE(m_app.WriteProfileInt("Preferences", "FAMTop", 8));
        EXPECT_TRUE(fs::is_symlink(File()));
        EXPECT_EQ(fs::read_symlink(File()), c.link);
        std::ifstream in(dotfiles / "Tessavin.ini");
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text, c.targetExists ? "; mine\n[Preferences]\nFAMTop=8\n" : "[Preferences]\nFAMTop=8\n");
        EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 8);
        // Nothing else in either folder: no temporary left.
        EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()), c.second.empty() ? 1 : 2);
    }
}

TEST_F(Settings, UnwritableFolderFailsAndKeepsDefaults)
{
    // A plain file where the key's folder should be.
    std::ofstream(m_dir / "Harnobel") << "not a folder";
    EXPECT_FALSE(m_app.WriteProfileInt("Preferences", "FAMLeft", 5));
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMLeft", 10)), 10);
}

// A file the program cannot read, or may not write, keeps everything it
// holds: a write fails and replaces nothing, whoever runs the test.
TEST_F(Settings, FileThatCannotBeReadOrIsReadOnlyIsKept)
{
    const std::string text = "[Other]\nKept=1\n[Preferences]\nFAMTop=5\n";
    struct Case {
        const char* name;
        fs::perms mode;
    } const cases[] = {
        {"no permissions at all", fs::perms::none},
        {"read-only for everyone", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
        {"read-only for its owner", fs::perms::owner_read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(text);
        fs::permissions(File(), c.mode);
        EXPECT_FALSE(m_app.WriteProfileInt("Preferences", "FAMTop", 8));
        EXPECT_EQ(fs::status(File()).permissions(), c.mode);
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadFile(), text);
        EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 1)
            << "no temporary file is left";
    }
}

// The process id of a program that has ended.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// A write removes the temporaries of this file that killed programs left,
// and only those.
TEST_F(Settings, StaleTemporariesOfEndedProgramsAreRemoved)
{
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(getppid());
    struct Case {
        const char* name;
        std::string file;
        bool removed;
    } const cases[] = {
        {"of an ended program", "Tessavin.ini.tmp" + ended, true},
        {"of a running program", "Tessavin.ini.tmp" + running, false},
        {"of another settings file", "Orvendi.ini.tmp" + ended, false},
        {"not ending in a process id", "Tessavin.ini.tmp" + ended + "x", false},
        {"without a process id", "Tessavin.ini.tmp", false},
    };
    fs::create_directories(File().parent_path());
    for (const Case& c : cases) {
        std::ofstream(File().parent_path() / c.file) << "[Preferences]\nFAMTop=1\n";
    }
    ASSERT_TRUE(m_app.WriteProfileInt("Preferences", "FAMTop", 8));
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(File().parent_path() / c.file), !c.removed) << c.name;
    }
    EXPECT_EQ(int(m_app.GetProfileInt("Preferences", "FAMTop", 10)), 8);
}

// An application whose ExitInstance writes its settings, looking at the
// file after each write.
class WritingApp : public CWinApp {
public:
    explicit WritingApp(std::filesystem::path file) : CWinApp("Tessavin"), m_file(std::move(file)) {}

    std::vector<std::string> seenWhileWriting;

    BOOL InitInstance() override
    {
        SetRegistryKey("Harnobel");
        return FALSE;
    }
    int ExitInstance() override
    {
        const std::pair<const char*, int> settings[] = {{"FAMLeft", 200}, {"FAMTop", 150}, {"Maximized", 1}};
        for (const auto& [entry, value] : settings) {
            EXPECT_TRUE(WriteProfileInt("Preferences", entry, value));
            std::ifstream in(m_file);
            seenWhileWriting.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return 3;
    }

private:
    std::filesystem::path m_file;
};

// The settings written while the program ends replace the file once, after
// ExitInstance: a program killed in between leaves them all old.
TEST_F(Settings, SettingsWrittenAtTheEndReplaceTheFileOnce)
{
    const std::string before = "[Preferences]\nFAMLeft=10\nFAMTop=10\nMaximized=0\n";
    WriteFile(before);
    const fs::path old = m_dir / "old.ini";
    fs::create_hard_link(File(), old);
    WritingApp app(File());
    EXPECT_EQ(AfxWinMain(), 3);
    EXPECT_EQ(app.seenWhileWriting, std::vector<std::string>(3, before));
    EXPECT_EQ(ReadFile(), "[Preferences]\nFAMLeft=200\nFAMTop=150\nMaximized=1\n");
    std::ifstream in(old);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before)
        << "replaced, never written in place";
}

}  // namespace
