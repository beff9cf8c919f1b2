/*
 * Turns the player's argument words into one TessavinOptions value and holds the usage text. The
 * words are read once from left to right, and the first help, version or refused word ends the
 * reading, so later words are not looked at. Nothing is printed or opened here: main acts on the
 * returned action.
 */
#include "player/tessavin_options.h"

#include <cstring>

const char kTessavinUsage[] =
    "usage: tessavin [--show FILE] [--play]\n"
    "    Plays the show appended to this program in a window. It plays shows\n"
    "    made for the player, with a panel: their description has a \"panel\",\n"
    "    which styles the control panel. A show without one is for the screen\n"
    "    saver orvendi; showtool bundle refuses it for the player.\n"
    "  --show FILE   play the show of FILE instead: a bare show payload, a show\n"
    "                made with either program, or a show executable of the\n"
    "                original platform, made with a panel\n"
    "  --play        start playing as soon as the show is on view\n"
    "  --help        print this text\n"
    "  --version     print the version\n"
    "keys in the window:\n"
    "  Space         play or pause\n"
    "  Left, Right   one frame back or forward\n"
    "  Home, End     the first or the last frame\n";

TessavinOptions ParseTessavinOptions(int argc, const char* const* argv)
{
    TessavinOptions options;
    // Returns a copy of the options, so a file or --play read earlier stays in the refused result.
    auto refuse = [&options](std::string why) {
        options.action = TessavinOptions::Action::Refuse;
        options.error = std::move(why);
        return options;
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.action = TessavinOptions::Action::Help;
            return options;
        }
        if (std::strcmp(arg, "--version") == 0) {
            options.action = TessavinOptions::Action::Version;
            return options;
        }
        if (std::strcmp(arg, "--show") == 0) {
            // An empty file name is refused because an empty showFile stands for the program's own
            // show and would hide a second --show from the next test. Other words are taken as
            // they are: "--show --play" reads --play as the file.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                return refuse("--show needs a file");
            }
            if (!options.showFile.empty()) {
                return refuse("--show is given twice");
            }
            options.showFile = argv[++i];
            continue;
        }
        if (std::strcmp(arg, "--play") == 0) {
            options.playAtStart = true;
            continue;
        }
        return refuse(std::string("unknown argument '") + arg + "'");
    }
    return options;
}
