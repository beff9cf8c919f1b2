// showtool build: a payload from a JSON description and its photos.
#include "show/payload_format.h"
#include "tools/command_line.h"
#include "tools/commands.h"
#include "tools/loaded_show.h"
#include "tools/payload_writer.h"
#include "tools/show_description.h"

const char kBuildUsage[] =
    "showtool build SHOW.json -o OUT [--format-version 18|19|20|21]\n"
    "    Writes the show payload described by SHOW.json (docs/show-format.md).\n"
    "    Photos are PNG or JPEG files named relative to SHOW.json. The version\n"
    "    given here overrides the description's formatVersion (default 21).\n";

int RunBuild(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"-o", "--format-version"}, {}, 1, {"-o"});
    const int32_t version =
        line.Has("--format-version")
            ? ParseIntOption("--format-version", line.Value("--format-version"), payload_format::kOldestVersion,
                             payload_format::kCurrentVersion)
            : 0;
    auto description = ReadShowDescription(line.positional[0]);
    if (version != 0) {
        description->version = version;
    }
    const std::vector<uint8_t> payload =
        WritePayload(description->show, description->panel.get(), description->version);
    WriteFileBytes(line.Value("-o"), payload.data(), payload.size());
    return 0;
}
