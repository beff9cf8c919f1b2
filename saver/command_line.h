#pragma once

#include <cstdint>
#include <string>

// What the command line asks of the screen saver. The first five are the
// platform's modes with their numbers.
enum class SaverMode {
    Unrecognised = 0,    // an unknown switch
    Settings = 1,        // the settings dialog
    PasswordChange = 2,  // not offered: the program ends
    Preview = 3,         // inside the preview pane named by the number
    FullScreen = 4,
    Borrowed,   // xscreensaver's --root or --window-id: draw into another client's window
    Help,       // --help
    BadWindow,  // a window id that cannot name a window
    Refused,    // arguments we cannot take: SaverCommand::refusal says why
};

struct SaverCommand {
    SaverMode mode = SaverMode::Unrecognised;
    // The number after the switch; for Borrowed the window, 0 for the root window.
    uint32_t number = 0;
    // --show FILE: the show of that file instead of our own.
    std::string showPath;
    // Why the arguments were refused, naming the one at fault.
    std::string refusal;
};

// The platform's parser: skips the program name (quoted or not) and looks at
// the first letter of the switch only. Returns the mode (0 to 4) and puts the
// number after the switch into `number`, 0 when there is none. Numbers are
// window ids, read as decimal or 0x-hexadecimal; one that cannot be a window
// id reads as 0. With /c alone the number stays 0: no owner window is used.
int ParseCommandLine(const char* commandLine, uint32_t& number);

// The program's arguments, argv[0] being the program. Our options (--show
// FILE, --help and xscreensaver's --root and --window-id ID) are whole words
// with one or two dashes, a value being the next word; the other words,
// joined by spaces, are the platform's switch. `saverWindow` is the value of
// XSCREENSAVER_WINDOW, null when unset.
SaverCommand ReadSaverCommand(int argc, const char* const* argv, const char* saverWindow);

// The text --help prints.
extern const char kSaverUsage[];
