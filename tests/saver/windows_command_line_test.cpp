/*
 * Splits sample command lines into words and hands them to ReadSaverCommand as a C argument list,
 * with the program's own name as word 0. The mode and number it returns are compared with the
 * table. A failing row prints its command line, and the loop goes on to the next.
 */
#include "saver/command_line.h"
#include "tests/framework/win32/win32_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* commandLine;  // as the shell or the display settings start the saver
    SaverMode mode;
    // 0 where the command line gives no number.
    uint32_t number;
};

constexpr SaverMode FullScreen = SaverMode::FullScreen;
constexpr SaverMode Preview = SaverMode::Preview;
constexpr SaverMode Settings = SaverMode::Settings;

// Numbers come after a space or a colon, in decimal or hex. 65590 and 0x10020 exceed 16 bits: cut
// to 16 they would read 54 and 32.
const Case kCases[] = {
    {"orvendi.scr", Settings, 0},
    {"\"C:\\Program Files\\Harnobel\\orvendi.scr\" /S", FullScreen, 0},
    {"C:\\WINDOWS\\system32\\orvendi.scr /s", FullScreen, 0},
    {"orvendi.scr -s", FullScreen, 0},
    {"orvendi.scr /p 1234", Preview, 1234},
    {"orvendi.scr /p:1234", Preview, 1234},
    {"orvendi.scr /P:65590", Preview, 65590},
    {"orvendi.scr -p 0x10020", Preview, 0x10020},
    {"orvendi.scr /c", Settings, 0},
    {"orvendi.scr /c:4711", Settings, 4711},
    {"orvendi.scr /C 4711", Settings, 4711},
    {"orvendi.scr /a 4711", SaverMode::PasswordChange, 4711},
    {"orvendi.scr /x", SaverMode::Unrecognised, 0},
};

TEST(WindowsCommandLine, SaverModesFromTheWordsWindowsGives)
{
    for (const Case& c : kCases) {
        const std::vector<std::string> words = testwin::SplitCommandLine(c.commandLine);
        // The pointers borrow from `words`, so that vector must stay unchanged until the command
        // is read.
        std::vector<const char*> argv;
        for (const std::string& word : words) {
            argv.push_back(word.c_str());
        }
        const SaverCommand command = ReadSaverCommand(int(argv.size()), argv.data(), nullptr);
        EXPECT_EQ(command.mode, c.mode) << c.commandLine;
        EXPECT_EQ(command.number, c.number) << c.commandLine;
    }
}

}  // namespace
