#pragma once

#include <string>

// What the player's command line asks for.
struct TessavinOptions {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    std::string showFile;      // --show FILE; empty: the program's own show
    bool playAtStart = false;  // --play
    std::string error;         // why the command line was refused
};

TessavinOptions ParseTessavinOptions(int argc, const char* const* argv);

extern const char kTessavinUsage[];
