#include "saver/command_line.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CommandCase {
    const char* commandLine;
    const char* saverWindow;  // XSCREENSAVER_WINDOW, null when unset
    SaverMode mode;
    uint32_t number;
    const char* showPath;
};

std::ostream& operator<<(std::ostream& out, const CommandCase& c)
{
    return out << "[" << c.commandLine << "] with XSCREENSAVER_WINDOW=" << (c.saverWindow ? c.saverWindow : "(unset)");
}

using enum SaverMode;

const CommandCase kCases[] = {
    // Only the program name, quoted or not: the settings dialog.
    {"orvendi", nullptr, Settings, 0, ""},
    {"orvendi ", nullptr, Settings, 0, ""},
    {"\"/opt/my savers/orvendi\"", nullptr, Settings, 0, ""},
    {"\"/opt/my savers/orvendi\"   ", nullptr, Settings, 0, ""},
    // A quoted name with spaces is skipped whole before the switch.
    {"\"/opt/my savers/orvendi\" /s", nullptr, FullScreen, 0, ""},
    {"\"/opt/p savers/orvendi\"/s", nullptr, FullScreen, 0, ""},
    {"\"/opt/my savers/orvendi /s", nullptr, Settings, 0, ""},
    {"/opt/my games/orvendi /s", nullptr, Unrecognised, 0, ""},
    // Only the first letter of the switch counts, in either case.
    {"orvendi /s", nullptr, FullScreen, 0, ""},
    {"orvendi -S", nullptr, FullScreen, 0, ""},
    {"orvendi /save", nullptr, FullScreen, 0, ""},
    {"orvendi S", nullptr, FullScreen, 0, ""},
    {"orvendi    -s", nullptr, FullScreen, 0, ""},
    // Preview: spaces and colons before the number.
    {"orvendi /p:1234", nullptr, Preview, 1234, ""},
    {"orvendi /p 1234", nullptr, Preview, 1234, ""},
    {"orvendi /P : :1234", nullptr, Preview, 1234, ""},
    {"orvendi /l1234", nullptr, Preview, 1234, ""},
    {"orvendi -L 1234xyz", nullptr, Preview, 1234, ""},
    {"orvendi /p", nullptr, Preview, 0, ""},
    {"orvendi /p abc", nullptr, Preview, 0, ""},
    // Window ids in hexadecimal, and ids that cannot name a window.
    {"orvendi /p 0x1a00005", nullptr, Preview, 0x1a00005, ""},
    {"orvendi /p:0X1A00005", nullptr, Preview, 0x1a00005, ""},
    {"orvendi /p 0x", nullptr, Preview, 0, ""},
    {"orvendi /p -1234", nullptr, Preview, 0, ""},
    {"orvendi /p +1234", nullptr, Preview, 1234, ""},
    {"orvendi /p 536870911", nullptr, Preview, 0x1FFFFFFF, ""},
    {"orvendi /p 536870912", nullptr, Preview, 0, ""},
    {"orvendi /p 0x20000000", nullptr, Preview, 0, ""},
    {"orvendi /p 99999999999999999999999", nullptr, Preview, 0, ""},
    // Settings, with or without the owner's number.
    {"orvendi /c", nullptr, Settings, 0, ""},
    {"orvendi /c:4711", nullptr, Settings, 4711, ""},
    {"orvendi -C 4711", nullptr, Settings, 4711, ""},
    // Password change and unknown switches end the program.
    {"orvendi /a 1234", nullptr, PasswordChange, 1234, ""},
    {"orvendi /a:1234", nullptr, PasswordChange, 1234, ""},
    {"orvendi /x", nullptr, Unrecognised, 0, ""},
    {"orvendi /", nullptr, Unrecognised, 0, ""},
    {"orvendi --s", nullptr, Unrecognised, 0, ""},
    // xscreensaver: the window it names, else the root window.
    {"orvendi --root", nullptr, Borrowed, 0, ""},
    {"orvendi -root", nullptr, Borrowed, 0, ""},
    {"orvendi --root", "", Borrowed, 0, ""},
    {"orvendi --root", "0x1E00007", Borrowed, 0x1e00007, ""},
    {"orvendi -root", "1e00007", Borrowed, 0x1e00007, ""},
    {"orvendi --root", "0xnot", BadWindow, 0, ""},
    {"orvendi --root", "0x0", BadWindow, 0, ""},
    {"orvendi --root", "0x7FFFFFFF", BadWindow, 0, ""},
    {"orvendi /s", "0x1E00007", FullScreen, 0, ""},
    {"orvendi --window-id 4711", nullptr, Borrowed, 4711, ""},
    {"orvendi -window-id 0x1a00005", "0x1E00007", Borrowed, 0x1a00005, ""},
    {"orvendi --window-id", nullptr, BadWindow, 0, ""},
    {"orvendi --window-id 12ab", nullptr, BadWindow, 0, ""},
    {"orvendi --window-id -5", nullptr, BadWindow, 0, ""},
    {"orvendi --window-id 0", nullptr, BadWindow, 0, ""},
    // Help.
    {"orvendi --help", nullptr, Help, 0, ""},
    {"orvendi -help", nullptr, Help, 0, ""},
    {"orvendi --helpme", nullptr, Unrecognised, 0, ""},
    // Another file's show, with any of the modes after it.
    {"orvendi --show demo.bin", nullptr, Settings, 0, "demo.bin"},
    {"orvendi --show demo.bin /s", nullptr, FullScreen, 0, "demo.bin"},
    {"orvendi --show \"/tmp/my shows/demo.bin\" /p:77", nullptr, Preview, 77, "/tmp/my shows/demo.bin"},
    {"\"/opt/my savers/orvendi\" --show demo.bin --root", "0x42", Borrowed, 0x42, "demo.bin"},
    {"orvendi --show demo.bin --window-id 0x42", nullptr, Borrowed, 0x42, "demo.bin"},
    {"orvendi --show", nullptr, Unrecognised, 0, ""},
};

class SaverCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(SaverCommandLine, GivesTheModeTheNumberAndTheShow)
{
    const CommandCase& c = GetParam();
    const SaverCommand command = ReadSaverCommand(c.commandLine, c.saverWindow);
    EXPECT_EQ(command.mode, c.mode);
    EXPECT_EQ(command.number, c.number);
    EXPECT_EQ(command.showPath, c.showPath);
    // The platform's parser alone gives the same for its own switches.
    if (c.mode <= FullScreen && *c.showPath == '\0') {
        uint32_t number = 99;
        EXPECT_EQ(ParseCommandLine(c.commandLine, number), static_cast<int>(c.mode));
        EXPECT_EQ(number, c.number);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaverCommandLine, testing::ValuesIn(kCases));

}  // namespace
