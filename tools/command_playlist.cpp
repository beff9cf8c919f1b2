// showtool playlist: the entries one pass through a show plays.
#include "playback/model/playlist.h"
#include "tools/commands.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_error.h"
#include "tools/inspect/loaded_show.h"

#include <cstdio>

// Loads a show, expands it into the step and frame pairs of one pass, and prints them as a single
// JSON line.
const char kPlaylistUsage[] =
    "showtool playlist FILE [--json]\n"
    "    Prints the playlist of one pass through the show in FILE as JSON,\n"
    "    [[step, frame], ...]: the entries the programs play in order, one per\n"
    "    32 ms tick, steps counted from 0. Steps without their pictures play\n"
    "    no entries.\n"
    "    --json    the same JSON (the default; kept for scripts)\n";

int RunPlaylist(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {}, {"--json"}, 1, {});
    const auto loaded = LoadShow(line.positional[0]);
    // The entries are counted first, so an oversized playlist is refused before memory is spent on
    // building it.
    if (CountPlaylistEntries(loaded->show) > kMaxPlaylistEntries) {
        throw ToolError(line.positional[0] + ": the playlist would have more than " +
                        std::to_string(kMaxPlaylistEntries) + " entries");
    }
    std::string text = "[";
    for (const PlaylistEntry& entry : BuildPlaylistEntries(loaded->show)) {
        // The text holds just the opening bracket before the first entry, so its size tells
        // whether a comma is due: entries (0, 0) and (0, 1) give "[[0, 0], [0, 1]]".
        text += (text.size() > 1 ? ", [" : "[") + std::to_string(entry.step) + ", " + std::to_string(entry.frame) + "]";
    }
    text += "]\n";
    std::fputs(text.c_str(), stdout);
    return 0;
}
