// showtool screensaver: bundles a show and adds it to ~/.xscreensaver.
#include "show/payload_writer.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The bytes are taken as they are, with no newline translation, so comparisons see each tab and
// line end of the settings.
std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Replaces each occurrence. The search goes on behind the inserted text, so a replacement that
// contains the mark is not replaced again. The mark must not be empty: that is found at every
// position and the loop would not end.
std::string Replace(std::string text, const std::string& mark, const std::string& by)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

// One settings file before and after a registration. Both texts hold marks because the saver's
// path lies in a temporary folder and is known only at run time. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct SettingsCase {
    const char* name;
    const char* before;  // null: no settings file yet
    const char* after;   // @ENTRY@ stands for our entry, @SAVER@ for its path
};

// Points HOME at a folder inside the temporary one, so showtool edits a settings file made for the
// test and never that of the person running it. The show it bundles is the sample without a panel.
// TearDown puts the old HOME back for the tests that follow in the same process.
class ShowtoolScreensaver : public testing::Test {
protected:
    void SetUp() override
    {
        // Kept as a copy, since the pointer getenv returns need not stay valid after setenv.
        m_savedHome = getenv("HOME") != nullptr ? getenv("HOME") : "";
        setenv("HOME", Home().c_str(), 1);
        fs::create_directories(Home());
        auto sample = MakeSampleShow();
        WriteBytes(m_folder / "show.bin", WritePayload(sample->show, nullptr, 21));
    }
    void TearDown() override { setenv("HOME", m_savedHome.c_str(), 1); }

    std::string Home() const { return m_folder / "home"; }
    std::string Settings() const { return Home() + "/.xscreensaver"; }
    std::string Saver() const { return m_folder / "savers/show"; }
    // @ENTRY@ becomes "GL: <saver> --root", the line showtool is expected to write. @SAVER@ is the
    // bare path, for cases in which the same entry is spaced differently.
    std::string WithMarks(const std::string& text) const
    {
        return Replace(Replace(text, "@ENTRY@", "GL: " + Saver() + " --root"), "@SAVER@", Saver());
    }
    // Bundles show.bin with PAYLOAD_PROBE as the program and writes the saver to out. A bundle
    // made this way prints its step count when run, which lets tests check that the show is
    // inside. The status is left to the caller, as many tests expect a refusal.
    RunResult Register(const std::string& out)
    {
        return RunShowtool({"screensaver", m_folder / "show.bin", "--program", PAYLOAD_PROBE, "-o", out});
    }

    TempFolder m_folder;
    std::string m_savedHome;
};

// A suite of its own: GoogleTest wants one fixture class per suite, and the plain tests of the
// base class take no parameter.
class ShowtoolScreensaverList : public ShowtoolScreensaver, public testing::WithParamInterface<SettingsCase> {};

// The entry comes first in the list; everything else stays as it was, and a
// second run changes nothing.
TEST_P(ShowtoolScreensaverList, AddsTheSaverToTheListOnce)
{
    const SettingsCase& c = GetParam();
    if (c.before != nullptr) {
        WriteText(Settings(), WithMarks(c.before));
        // Differs from the 0644 of a newly made file, so the check below can tell a kept mode from
        // a fresh one.
        chmod(Settings().c_str(), 0600);
    }
    const std::string saver = Saver();
    // Outside HOME, so that the count at the end sees the settings file alone.
    fs::create_directories(m_folder / "savers");
    const RunResult run = Register(saver);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string expected = WithMarks(c.after);
    EXPECT_EQ(ReadText(Settings()), expected);
    EXPECT_EQ(RunProgram(saver, {}).out, "2 steps\n") << "the bundle plays the show";
    struct stat info {};
    ASSERT_EQ(stat(Settings().c_str(), &info), 0);
    // An existing file keeps its mode; one that showtool creates gets 0644.
    EXPECT_EQ(info.st_mode & 0777, c.before != nullptr ? 0600u : 0644u);

    // The second run finds its own entry in the list. It must write neither a second one nor raise
    // `selected:` again.
    ASSERT_EQ(Register(saver).status, 0);
    EXPECT_EQ(ReadText(Settings()), expected);
    // Nothing but the settings file was written into HOME.
    EXPECT_EQ(std::distance(fs::directory_iterator(Home()), fs::directory_iterator()), 1);
}

// In these literals \\n is a backslash and an n, which end an entry, while \\\n is a backslash and
// a real line end, which continue the value on the next line. A new entry goes right behind
// "programs:" and the old value follows untouched: " maze -root" keeps even its leading space. An
// entry of ours that is disabled only loses its '-', so `selected:` stays. A new entry in front
// moves the others down by one: 2 becomes 3 and 0 becomes 1, but -1 selects nothing and stays.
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
    // xscreensaver's settings editor aligns entries with tabs and disables
    // one with a leading '-'.
    {"OursAlready", "programs:\t\\\n\t\t\tmaze -root \\n\\\n  GL: \t\t\t\t@SAVER@ --root\t\t    \\n\\\n\n",
     "programs:\t\\\n\t\t\tmaze -root \\n\\\n  GL: \t\t\t\t@SAVER@ --root\t\t    \\n\\\n\n"},
    {"OursDisabled", "selected:\t1\nprograms:\t\\\n\t\t\tmaze -root \\n\\\n-\t@ENTRY@ \\n\\\n\n",
     "selected:\t1\nprograms:\t\\\n\t\t\tmaze -root \\n\\\n\t@ENTRY@ \\n\\\n\n"},
    {"OursDisabledAndAligned", "programs:\t\\\n- GL: \t\t\t\t@SAVER@ --root \\n\\\n\t\t\tmaze -root \\n\n",
     "programs:\t\\\n GL: \t\t\t\t@SAVER@ --root \\n\\\n\t\t\tmaze -root \\n\n"},
    {"OursWithMoreArguments", "programs:\t\\\n\t@ENTRY@ --fast \\n\n",
     "programs:\t\\\n\t@ENTRY@ \\n\\\n\t\\\n\t@ENTRY@ --fast \\n\n"},
    // `selected:` counts the entries of the list, disabled ones too.
    {"SelectedBeforeTheList",
     "selected:\t2\nprograms:\t\\\n\tmaze -root \\n\\\n-\tdeco -root \\n\\\n\tgears -root \\n\n",
     "selected:\t3\nprograms:\t\\\n\t@ENTRY@ \\n\\\n\t\\\n\tmaze -root \\n\\\n-\tdeco -root \\n\\\n\tgears -root "
     "\\n\n"},
    {"SelectedAfterTheList", "programs:\t\\\n\tmaze -root \\n\\\n\tdeco -root \\n\nselected:\t0\n",
     "programs:\t\\\n\t@ENTRY@ \\n\\\n\t\\\n\tmaze -root \\n\\\n\tdeco -root \\n\nselected:\t1\n"},
    {"NothingSelected", "selected:\t-1\nprograms:\t\\\n\tmaze -root \\n\n",
     "selected:\t-1\nprograms:\t\\\n\t@ENTRY@ \\n\\\n\t\\\n\tmaze -root \\n\n"},
};

// Names each case after its field instead of a number, so a failure reads .../NoList.
INSTANTIATE_TEST_SUITE_P(Cases, ShowtoolScreensaverList, testing::ValuesIn(kSettingsCases),
                         [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(ShowtoolScreensaver, QuotesAPathWithSpaces)
{
    fs::create_directories(m_folder / "my savers");
    // Spaces in both the folder and the file name. The quotes must enclose the path alone: --root
    // stays outside as an argument of its own.
    const std::string saver = m_folder / "my savers/the show";
    ASSERT_EQ(Register(saver).status, 0);
    EXPECT_EQ(ReadText(Settings()), "programs:\t\\\n\tGL: '" + saver + "' --root \\n\n");
}

TEST_F(ShowtoolScreensaver, RefusesAPathTheListCannotHoldAndWritesNothing)
{
    WriteText(Settings(), "mode:\tone\n");
    // The list holds odd paths in single quotes, and an apostrophe would end them early. The path
    // has to be refused before either file is written.
    const RunResult run = Register(m_folder / "it's");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot hold this path"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(Settings()), "mode:\tone\n");
    EXPECT_FALSE(fs::exists(m_folder / "it's"));
}

// The output and the settings can be the same file as an input under another name, so comparing
// paths is not enough: the second case reaches the settings through a link, and in the last the
// settings themselves are a link to the payload.
TEST_F(ShowtoolScreensaver, RefusesToWriteAnyOutputOverAnyInput)
{
    const struct {
        const char* name;
        std::string out;             // the saver to write
        std::string settingsLinkTo;  // empty: the settings are a file of their own
        std::string expected;
    } cases[] = {
        {"saver over the settings", Settings(), "",
         ".xscreensaver: is xscreensaver's settings file, which this command edits; give another -o"},
        {"saver through a link to the settings", m_folder / "link-to-settings", "",
         "link-to-settings: is xscreensaver's settings file"},
        {"saver over the payload", m_folder / "show.bin", "", "show.bin: is the payload being bundled"},
        {"settings a link to the payload", m_folder / "saver", m_folder / "show.bin",
         ".xscreensaver: is the payload being bundled; xscreensaver's settings file must be a file of its own"},
    };
    // Taken before the first run, so that damage done by any case shows.
    const std::vector<uint8_t> show = ReadBytes(m_folder / "show.bin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left. fs::remove deletes a link itself and not its target,
        // and a missing file is no error, which the first pass relies on.
        fs::remove(Settings());
        if (c.settingsLinkTo.empty()) {
            WriteText(Settings(), "mode:\tone\n");
        } else {
            fs::create_symlink(c.settingsLinkTo, Settings());
        }
        fs::remove(m_folder / "link-to-settings");
        // Made again for each case, though only the second writes through it.
        fs::create_symlink(Settings(), m_folder / "link-to-settings");
        const RunResult run = Register(c.out);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        // In the linked case the settings are the payload, whose bytes are compared below.
        if (c.settingsLinkTo.empty()) {
            EXPECT_EQ(ReadText(Settings()), "mode:\tone\n");
        }
        EXPECT_EQ(ReadBytes(m_folder / "show.bin"), show);
        // Matters for the last case, the one that names this output: the refusal must come before
        // the saver is written.
        EXPECT_FALSE(fs::exists(m_folder / "saver"));
    }
}

TEST_F(ShowtoolScreensaver, RefusesADamagedShowAndLeavesTheSettingsAlone)
{
    WriteText(Settings(), "mode:\tone\n");
    std::vector<uint8_t> bytes = ReadBytes(m_folder / "show.bin");
    // Half a payload still begins like a good one, so the damage shows only when the show is read
    // further. That has to happen before the settings are edited.
    bytes.resize(bytes.size() / 2);
    WriteBytes(m_folder / "show.bin", bytes);
    EXPECT_EQ(Register(m_folder / "saver").status, 1);
    EXPECT_EQ(ReadText(Settings()), "mode:\tone\n");
}

TEST_F(ShowtoolScreensaver, MakesTheFolderOfTheSaver)
{
    // Two levels of folders are missing here, .local and bin, and showtool has to make both.
    const std::string saver = Home() + "/.local/bin/show";
    const RunResult run = Register(saver);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(RunProgram(saver, {}).out, "2 steps\n");
}

// Each of several showtools run at once keeps its entry.
TEST_F(ShowtoolScreensaver, RegistrationsAtOnceAllStay)
{
    WriteText(Settings(), "mode:\trandom\n");
    std::vector<std::thread> runs;
    // Sized before the threads start and not changed afterwards: each thread writes its own
    // element, so no lock is needed.
    std::vector<RunResult> results(6);
    for (size_t i = 0; i < results.size(); ++i) {
        // i is captured by value because the loop goes on changing it while the threads run;
        // results is shared by reference.
        runs.emplace_back([this, i, &results] { results[i] = Register(m_folder / ("saver" + std::to_string(i))); });
    }
    // All threads must be done before the results and the settings are read.
    for (std::thread& run : runs) {
        run.join();
    }
    const std::string settings = ReadText(Settings());
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].status, 0) << results[i].err;
        // The entries are looked up one by one, since the order in which the runs finish is not
        // fixed. A run that wrote back a list read before another's change would lose that other
        // entry.
        const std::string entry = "\tGL: " + (m_folder / ("saver" + std::to_string(i))) + " --root \\n";
        EXPECT_NE(settings.find(entry), std::string::npos) << entry << " is missing from\n" << settings;
    }
    // Nothing but the settings file is left in HOME.
    EXPECT_EQ(std::distance(fs::directory_iterator(Home()), fs::directory_iterator()), 1);
}

// Root registering for another user leaves the user's file theirs.
TEST_F(ShowtoolScreensaver, KeepsTheOwnerOfTheSettings)
{
    // An ordinary user may not give files away, so the chown below would fail.
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give the settings file to another user";
    }
    WriteText(Settings(), "mode:\tone\n");
    ASSERT_EQ(chown(Settings().c_str(), 65534, 65534), 0);
    // Neither the 0600 nor the 0644 seen in the other tests, so it can only come from this file.
    ASSERT_EQ(chmod(Settings().c_str(), 0640), 0);
    const RunResult run = Register(m_folder / "saver");
    ASSERT_EQ(run.status, 0) << run.err;
    struct stat info {};
    ASSERT_EQ(stat(Settings().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    // The wider mask takes in the set-id and sticky bits too, which must not appear.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(ReadText(Settings()).find("GL: " + (m_folder / "saver")), std::string::npos);
}

// Without xscreensaver-gl's helper xscreensaver leaves OpenGL savers out of
// its random choice: showtool says which package to install, and succeeds.
TEST_F(ShowtoolScreensaver, WarnsWithoutTheHelperOfOpenGlSavers)
{
    const std::string hackFolder = "/usr/libexec/xscreensaver";
    const std::vector<std::string> command = {"screensaver", m_folder / "show.bin", "--program", PAYLOAD_PROBE,
                                              "-o",          m_folder / "saver"};
    const std::string savedPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    // An empty folder as the whole PATH: no helper can be found there until the test puts one in.
    // For the same reason the programs below are called by their full paths.
    fs::create_directories(m_folder / "bin");
    setenv("PATH", (m_folder / "bin").c_str(), 1);
    RunResult without;
    // There are three ways on. Without the helper in hackFolder showtool simply runs. With it, and
    // with the right to make a mount namespace, the folder is hidden. Otherwise `without` is never
    // filled and its status of -1 leads to the skip below.
    if (!fs::exists(hackFolder + "/xscreensaver-gl-visual")) {
        without = RunShowtool(command);
    } else if (RunProgram("/usr/bin/unshare", {"--mount", "/bin/true"}).status == 0) {
        // The helper is installed: hidden from this run alone.
        std::vector<std::string> hidden = {
            "--mount", "/bin/sh", "-c", "/bin/mount -t tmpfs none " + hackFolder + " && exec \"$0\" \"$@\"", SHOWTOOL};
        // sh takes the word after its script as $0, here SHOWTOOL, and the rest as "$@". The exec
        // makes showtool take the shell's place, so status and error text are its own. The empty
        // tmpfs covers the folder only inside the new mount namespace and is gone when the run
        // ends.
        hidden.insert(hidden.end(), command.begin(), command.end());
        without = RunProgram("/usr/bin/unshare", hidden);
    }
    WriteText(m_folder / "bin/xscreensaver-gl-visual", "#!/bin/sh\n");
    chmod((m_folder / "bin/xscreensaver-gl-visual").c_str(), 0755);
    const RunResult with = RunShowtool(command);
    // Restored before the first check, because a skip leaves the function early.
    setenv("PATH", savedPath.c_str(), 1);

    EXPECT_EQ(with.status, 0) << with.err;
    // No output at all on the error stream, so no other warning either.
    EXPECT_EQ(with.err, "");
    if (without.status == -1) {
        GTEST_SKIP() << "xscreensaver-gl is installed and cannot be hidden (that needs root)";
    }
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_NE(without.err.find("warning: xscreensaver-gl-visual is missing"), std::string::npos) << without.err;
    EXPECT_NE(without.err.find("install Debian's xscreensaver-gl package"), std::string::npos) << without.err;
}

// A settings path showtool must refuse. make creates it at the path given and is a plain function
// pointer, so its lambdas may capture nothing. refusal is the text expected right after the path
// and a colon.
struct UnusableSettings {
    const char* name;
    void (*make)(const std::string& path);
    const char* refusal;
};

// Opening a FIFO for reading can wait forever for a writer, and /dev/zero never ends, so the kind
// of file has to be checked before its content is read.
const UnusableSettings kUnusableSettings[] = {
    {"AFolder", [](const std::string& path) { fs::create_directory(path); }, "not a regular file"},
    {"AFifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
    {"ALinkToAnEndlessDevice", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
     "not a regular file"},
    {"AHugeFile",
     [](const std::string& path) {
         WriteText(path, "");
         // 64 << 20 bytes is 64 MB, sixteen times the limit. The file is grown without writing any
         // text into it.
         fs::resize_file(path, 64 << 20);
     },
     "larger than 4 MB"},
};

class ShowtoolScreensaverRefusal : public ShowtoolScreensaver, public testing::WithParamInterface<UnusableSettings> {};

// Refused at once, before the saver is written; the file stays as it was.
TEST_P(ShowtoolScreensaverRefusal, RefusesSettingsThatAreNoFileOfText)
{
    GetParam().make(Settings());
    // symlink_status looks at the link and not at its target, so a link replaced by a plain file
    // would be noticed.
    const fs::file_status before = fs::symlink_status(Settings());
    const RunResult run = Register(m_folder / "saver");
    EXPECT_EQ(run.status, 1);
    // The message must name the settings path as found under HOME, not what a link there points
    // to.
    EXPECT_NE(run.err.find(Settings() + ": " + GetParam().refusal), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(m_folder / "saver"));
    EXPECT_EQ(fs::symlink_status(Settings()).type(), before.type());
    EXPECT_EQ(std::distance(fs::directory_iterator(Home()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowtoolScreensaverRefusal, testing::ValuesIn(kUnusableSettings),
                         [](const testing::TestParamInfo<UnusableSettings>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
