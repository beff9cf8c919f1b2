// showtool info: what a show holds.
#include "tools/command_line.h"
#include "tools/commands.h"
#include "tools/show_summary.h"

#include <cstdio>

const char kInfoUsage[] =
    "showtool info FILE [--json]\n"
    "    Prints what the show in FILE holds: a bare payload, a program of ours\n"
    "    with a show, or a show executable of the original platform.\n";

int RunInfo(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {}, {"--json"}, 1, {});
    const Json summary = SummariseShow(*LoadShow(line.positional[0]));
    const std::string text = line.Has("--json") ? summary.dump(2) + "\n" : SummaryText(summary);
    std::fputs(text.c_str(), stdout);
    return 0;
}
