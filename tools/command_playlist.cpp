// showtool playlist: the entries one pass through a show plays.
#include "playback/playlist.h"
#include "tools/command_line.h"
#include "tools/commands.h"
#include "tools/loaded_show.h"
#include "tools/tool_error.h"

#include <cstdio>

const char kPlaylistUsage[] =
    "showtool playlist FILE --json\n"
    "    Prints the playlist of the show in FILE as [[step, frame], ...].\n";

int RunPlaylist(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {}, {"--json"}, 1, {"--json"});
    const auto loaded = LoadShow(line.positional[0]);
    if (CountPlaylistEntries(loaded->show) > kMaxPlaylistEntries) {
        throw ToolError(line.positional[0] + ": the playlist would have more than " +
                        std::to_string(kMaxPlaylistEntries) + " entries");
    }
    std::string text = "[";
    for (const PlaylistEntry& entry : BuildPlaylistEntries(loaded->show)) {
        text += (text.size() > 1 ? ", [" : "[") + std::to_string(entry.step) + ", " + std::to_string(entry.frame) + "]";
    }
    text += "]\n";
    std::fputs(text.c_str(), stdout);
    return 0;
}
