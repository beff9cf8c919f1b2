// orvendi: the screen saver. Plays the show appended to itself, or that of
// the file given with --show, full screen, in a preview pane or in a window
// xscreensaver lends it, or shows its settings dialog.
#include "saver/command_line.h"
#include "saver/orvendi_app.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const SaverCommand command = ReadSaverCommand(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    switch (command.mode) {
        case SaverMode::Help:
            std::fputs(kSaverUsage, stdout);
            return 0;
        case SaverMode::Refused:
            std::fprintf(stderr, "orvendi: %s (see --help)\n", command.refusal.c_str());
            return 1;
        default:
            break;
    }
    COrvendiApp app(command);
    return AfxWinMain();
}
