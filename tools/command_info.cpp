// showtool info: what a show holds.
#include "tools/commands.h"
#include "tools/common/command_line.h"
#include "tools/inspect/show_summary.h"

#include <cstdio>

// Loads a show, condenses it into one JSON summary and prints that summary either as JSON or as
// readable text.
const char kInfoUsage[] =
    "showtool info FILE [--json]\n"
    "    Prints what the show in FILE holds: settings, each step with its frames\n"
    "    and durations, the images, the panel style and the playlist. FILE is a\n"
    "    bare payload, a program of ours with a show, or a show executable of\n"
    "    the original platform.\n"
    "\n"
    "  --json    print the same as JSON (default: readable text)\n";

int RunInfo(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {}, {"--json"}, 1, {});
    // Both output forms are made from this one value, so a fact added to the summary reaches
    // --json at once, while the readable text depends on SummaryText.
    const Json summary = SummariseShow(*LoadShow(line.positional[0]));
    const std::string text = line.Has("--json") ? summary.dump(2) + "\n" : SummaryText(summary);
    std::fputs(text.c_str(), stdout);
    return 0;
}
