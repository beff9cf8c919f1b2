// showtool bundle: a copy of a program with a payload appended.
#include "tools/bundle/bundle.h"
#include "tools/commands.h"
#include "tools/common/command_line.h"

// Passes a payload, a program and an output path to WriteBundle, which does all the checking and
// writing. The command itself only makes sure that the three names are given.
const char kBundleUsage[] =
    "showtool bundle PAYLOAD --program PATH -o OUT\n"
    "    Writes OUT, an executable copy of the program PATH with the bare\n"
    "    payload PAYLOAD (from showtool build) appended.\n"
    "\n"
    "  --program PATH    the program to copy (required): tessavin or orvendi as\n"
    "                    built, whose recorded payload offset equals its length;\n"
    "                    tessavin plays only shows with a panel record (a\n"
    "                    description with a \"panel\")\n"
    "  -o OUT            the executable to write (required), no input of the\n"
    "                    command; a file there keeps its permissions and may be\n"
    "                    run by whoever may read it\n";

int RunBundle(const std::vector<std::string>& args)
{
    // Both options are listed again as required, so the two Value calls below have something to
    // return.
    const CommandLine line = ParseCommandLine(args, {"--program", "-o"}, {}, 1, {"--program", "-o"});
    // A ToolError from here passes straight through to the caller; 0 is returned only after the
    // bundle was written.
    WriteBundle(line.positional[0], line.Value("--program"), line.Value("-o"));
    return 0;
}
