#include "saver/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<const char*>;

std::ostream& operator<<(std::ostream& out, const Arguments& argv)
{
    for (const char* word : argv) {
        out << "[" << word << "]";
    }
    return out;
}

SaverCommand Read(const Arguments& argv, const char* saverWindow)
{
    return ReadSaverCommand(static_cast<int>(argv.size()), argv.data(), saverWindow);
}

// The arguments as the platform hands them over: one line, the program's
// name in double quotes when it holds a space.
std::string CommandLineOf(const Arguments& argv)
{
    const bool quoted = std::strchr(argv[0], ' ') != nullptr;
    std::string line = quoted ? "\"" + std::string(argv[0]) + "\"" : argv[0];
    for (size_t i = 1; i < argv.size(); ++i) {
        line += std::string(" ") + argv[i];
    }
    return line;
}

using enum SaverMode;

struct CommandCase {
    Arguments argv;
    const char* saverWindow;  // XSCREENSAVER_WINDOW, null when unset
    SaverMode mode;
    uint32_t number;
    const char* showPath;
};

std::ostream& operator<<(std::ostream& out, const CommandCase& c)
{
    return out << c.argv << " with XSCREENSAVER_WINDOW=" << (c.saverWindow ? c.saverWindow : "(unset)");
}

const CommandCase kCommands[] = {
    // Only the program: the settings dialog.
    {{"orvendi"}, nullptr, Settings, 0, ""},
    {{"orvendi", ""}, nullptr, Settings, 0, ""},
    {{"/opt/my savers/orvendi"}, nullptr, Settings, 0, ""},
    // The program's name is one word, spaces or not.
    {{"/opt/my savers/orvendi", "/s"}, nullptr, FullScreen, 0, ""},
    {{"/opt/my games/orvendi", "/s"}, nullptr, FullScreen, 0, ""},
    // Only the first letter of the switch counts, in either case.
    {{"orvendi", "/s"}, nullptr, FullScreen, 0, ""},
    {{"orvendi", "-S"}, nullptr, FullScreen, 0, ""},
    {{"orvendi", "/save"}, nullptr, FullScreen, 0, ""},
    {{"orvendi", "S"}, nullptr, FullScreen, 0, ""},
    {{"orvendi", "-s"}, nullptr, FullScreen, 0, ""},
    // Preview: spaces and colons before the number, in one word or several.
    {{"orvendi", "/p:1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/p", "1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/p 1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/P", ":", ":1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/l1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "-L", "1234xyz"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/p"}, nullptr, Preview, 0, ""},
    // Then white space, as atoi skips it; a colon after it ends the number.
    {{"orvendi", "/p\t1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/p:\t1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/p", "\n\v\f\r1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/c\t4711"}, nullptr, Settings, 4711, ""},
    {{"orvendi", "/a\t1234"}, nullptr, PasswordChange, 1234, ""},
    {{"orvendi", "/p\t:1234"}, nullptr, Preview, 0, ""},
    {{"orvendi", "/p", "abc"}, nullptr, Preview, 0, ""},
    // Window ids in hexadecimal, and ids that cannot name a window.
    {{"orvendi", "/p", "0x1a00005"}, nullptr, Preview, 0x1a00005, ""},
    {{"orvendi", "/p:0X1A00005"}, nullptr, Preview, 0x1a00005, ""},
    {{"orvendi", "/p", "0x"}, nullptr, Preview, 0, ""},
    {{"orvendi", "/p", "-1234"}, nullptr, Preview, 0, ""},
    {{"orvendi", "/p", "+1234"}, nullptr, Preview, 1234, ""},
    {{"orvendi", "/p", "536870911"}, nullptr, Preview, 0x1FFFFFFF, ""},
    {{"orvendi", "/p", "536870912"}, nullptr, Preview, 0, ""},
    {{"orvendi", "/p", "0x20000000"}, nullptr, Preview, 0, ""},
    {{"orvendi", "/p", "99999999999999999999999"}, nullptr, Preview, 0, ""},
    // Settings, with or without the owner's number.
    {{"orvendi", "/c"}, nullptr, Settings, 0, ""},
    {{"orvendi", "/c:4711"}, nullptr, Settings, 4711, ""},
    {{"orvendi", "-C", "4711"}, nullptr, Settings, 4711, ""},
    // Password change and unknown switches end the program.
    {{"orvendi", "/a", "1234"}, nullptr, PasswordChange, 1234, ""},
    {{"orvendi", "/a:1234"}, nullptr, PasswordChange, 1234, ""},
    {{"orvendi", "/x"}, nullptr, Unrecognised, 0, ""},
    {{"orvendi", "/"}, nullptr, Unrecognised, 0, ""},
    {{"orvendi", "-x"}, nullptr, Unrecognised, 0, ""},
    // xscreensaver: the window it names, else the root window.
    {{"orvendi", "--root"}, nullptr, Borrowed, 0, ""},
    {{"orvendi", "-root"}, nullptr, Borrowed, 0, ""},
    {{"orvendi", "--root"}, "", Borrowed, 0, ""},
    {{"orvendi", "--root"}, "0x1E00007", Borrowed, 0x1e00007, ""},
    {{"orvendi", "-root"}, "1e00007", Borrowed, 0x1e00007, ""},
    {{"orvendi", "--root"}, "0xnot", BadWindow, 0, ""},
    {{"orvendi", "--root"}, "0x0", BadWindow, 0, ""},
    {{"orvendi", "--root"}, "0x7FFFFFFF", BadWindow, 0, ""},
    {{"orvendi", "/s"}, "0x1E00007", FullScreen, 0, ""},
    {{"orvendi", "--window-id", "4711"}, nullptr, Borrowed, 4711, ""},
    {{"orvendi", "-window-id", "0x1a00005"}, "0x1E00007", Borrowed, 0x1a00005, ""},
    {{"orvendi", "--window-id", "12ab"}, nullptr, BadWindow, 0, ""},
    {{"orvendi", "--window-id", "-5"}, nullptr, BadWindow, 0, ""},
    {{"orvendi", "--window-id", "0"}, nullptr, BadWindow, 0, ""},
    // Help, wherever it stands.
    {{"orvendi", "--help"}, nullptr, Help, 0, ""},
    {{"orvendi", "-help"}, nullptr, Help, 0, ""},
    {{"orvendi", "/s", "--help"}, nullptr, Help, 0, ""},
    {{"orvendi", "--show", "demo.bin", "--help", "--bogus"}, nullptr, Help, 0, ""},
    // Another file's show, with any of the modes before or after it.
    {{"orvendi", "--show", "demo.bin"}, nullptr, Settings, 0, "demo.bin"},
    {{"orvendi", "--show", "demo.bin", "/s"}, nullptr, FullScreen, 0, "demo.bin"},
    {{"orvendi", "/s", "--show", "demo.bin"}, nullptr, FullScreen, 0, "demo.bin"},
    {{"orvendi", "-show", "demo.bin", "/p:77"}, nullptr, Preview, 77, "demo.bin"},
    {{"orvendi", "--show", "/tmp/my shows/demo.bin", "/p:77"}, nullptr, Preview, 77, "/tmp/my shows/demo.bin"},
    {{"/opt/my savers/orvendi", "--show", "demo.bin", "--root"}, "0x42", Borrowed, 0x42, "demo.bin"},
    {{"orvendi", "--show", "demo.bin", "--window-id", "0x42"}, nullptr, Borrowed, 0x42, "demo.bin"},
    {{"orvendi", "--window-id", "0x42", "--show", "demo.bin"}, nullptr, Borrowed, 0x42, "demo.bin"},
    // A value is the next word, whatever it looks like.
    {{"orvendi", "--show", "--root"}, nullptr, Settings, 0, "--root"},
};

class SaverCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(SaverCommandLine, GivesTheModeTheNumberAndTheShow)
{
    const CommandCase& c = GetParam();
    const SaverCommand command = Read(c.argv, c.saverWindow);
    EXPECT_EQ(command.mode, c.mode);
    EXPECT_EQ(command.number, c.number);
    EXPECT_EQ(command.showPath, c.showPath);
    EXPECT_EQ(command.refusal, "");
    // The platform's parser alone gives the same for its own switches.
    if (c.mode <= FullScreen && *c.showPath == '\0') {
        uint32_t number = 99;
        EXPECT_EQ(ParseCommandLine(CommandLineOf(c.argv).c_str(), number), static_cast<int>(c.mode));
        EXPECT_EQ(number, c.number);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaverCommandLine, testing::ValuesIn(kCommands));

struct RefusalCase {
    Arguments argv;
    const char* refusal;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c)
{
    return out << c.argv;
}

const RefusalCase kRefusals[] = {
    // An option without its value.
    {{"orvendi", "--show"}, "'--show' needs a value"},
    {{"orvendi", "/s", "-show"}, "'-show' needs a value"},
    {{"orvendi", "--show", ""}, "'--show' needs a value"},
    {{"orvendi", "--window-id"}, "'--window-id' needs a value"},
    {{"orvendi", "--root", "-window-id"}, "'-window-id' needs a value"},
    // An option given twice, with one dash or two.
    {{"orvendi", "--show", "a.bin", "--show", "b.bin"}, "'--show' is given twice"},
    {{"orvendi", "--show", "a.bin", "/s", "-show", "a.bin"}, "'-show' is given twice"},
    {{"orvendi", "--window-id", "5", "--window-id", "6"}, "'--window-id' is given twice"},
    {{"orvendi", "-root", "--root"}, "'--root' is given twice"},
    // Two ways to run at once.
    {{"orvendi", "--root", "--window-id", "5"}, "'--root' and '--window-id' cannot be given together"},
    {{"orvendi", "--root", "/s"}, "'--root' and '/s' cannot be given together"},
    {{"orvendi", "/p", "1234", "-window-id", "5"}, "'-window-id' and '/p' cannot be given together"},
    // Unknown options with two dashes.
    {{"orvendi", "--s"}, "unknown option '--s'"},
    {{"orvendi", "--helpme"}, "unknown option '--helpme'"},
    {{"orvendi", "/s", "--fullscreen"}, "unknown option '--fullscreen'"},
    {{"orvendi", "--show=demo.bin"}, "unknown option '--show=demo.bin'"},
    {{"orvendi", "--"}, "unknown option '--'"},
};

class SaverCommandRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SaverCommandRefusal, SaysWhichArgumentIsWrong)
{
    const RefusalCase& c = GetParam();
    // XSCREENSAVER_WINDOW set: a refusal still names no window.
    const SaverCommand command = Read(c.argv, "0x42");
    EXPECT_EQ(command.mode, Refused);
    EXPECT_EQ(command.refusal, c.refusal);
    EXPECT_EQ(command.number, 0u);
    EXPECT_EQ(command.showPath, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SaverCommandRefusal, testing::ValuesIn(kRefusals));

struct PlatformCase {
    const char* commandLine;
    SaverMode mode;
    uint32_t number;
};

std::ostream& operator<<(std::ostream& out, const PlatformCase& c)
{
    return out << "[" << c.commandLine << "]";
}

// The platform's parser on command lines only it sees: its own reading of
// the program's name and of the spaces.
const PlatformCase kPlatformCommandLines[] = {
    {"orvendi", Settings, 0},
    {"orvendi ", Settings, 0},
    {"\"/opt/my savers/orvendi\"", Settings, 0},
    {"\"/opt/my savers/orvendi\"   ", Settings, 0},
    // A quoted name with spaces is skipped whole before the switch.
    {"\"/opt/my savers/orvendi\" /s", FullScreen, 0},
    {"\"/opt/p savers/orvendi\"/s", FullScreen, 0},
    {"\"/opt/my savers/orvendi /s", Settings, 0},
    {"/opt/my games/orvendi /s", Unrecognised, 0},
    {"orvendi    -s", FullScreen, 0},
    // Two dashes are an unknown switch.
    {"orvendi --s", Unrecognised, 0},
    {"orvendi --helpme", Unrecognised, 0},
};

class PlatformCommandLine : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformCommandLine, GivesTheModeAndTheNumber)
{
    const PlatformCase& c = GetParam();
    uint32_t number = 99;
    EXPECT_EQ(ParseCommandLine(c.commandLine, number), static_cast<int>(c.mode));
    EXPECT_EQ(number, c.number);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformCommandLine, testing::ValuesIn(kPlatformCommandLines));

}  // namespace
