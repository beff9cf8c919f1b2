// tessavin: the player. Plays the show appended to itself, or that of the
// file given with --show, in a window with its control panel; with --play
// it starts playing at once.
#include "framework/dc.h"
#include "player/tessavin_app.h"
#include "player/tessavin_options.h"
#include "show/show_opening.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const TessavinOptions options = ParseTessavinOptions(argc, argv);
    switch (options.action) {
        case TessavinOptions::Action::Help:
            std::fputs(kTessavinUsage, stdout);
            return 0;
        case TessavinOptions::Action::Version:
            std::printf("tessavin %s\n", TESSAVIN_VERSION);
            return 0;
        case TessavinOptions::Action::Refuse:
            std::fprintf(stderr, "tessavin: %s\n%s", options.error.c_str(), kTessavinUsage);
            return 2;
        case TessavinOptions::Action::Play:
            break;
    }
    if (!options.showFile.empty()) {
        const std::string problem = ShowFileProblem(options.showFile.c_str());
        if (!problem.empty()) {
            std::fprintf(stderr, "tessavin: cannot read %s\n", problem.c_str());
            return 1;
        }
    }
    if (GetSystemMetrics(SM_CXSCREEN) <= 0) {
        std::fprintf(stderr, "tessavin: no X display to open a window on (is DISPLAY set?)\n");
        return 1;
    }
    CTessavinApp app(options.showFile, options.playAtStart);
    return AfxWinMain();
}
