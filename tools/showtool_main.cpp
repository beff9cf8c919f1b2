// showtool: makes show payloads from JSON descriptions and photos, bundles
// them with a program, and inspects and extracts them.
#include "tools/commands.h"
#include "tools/tool_error.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const Command kCommands[] = {
    {"build", kBuildUsage, RunBuild},
    {"bundle", kBundleUsage, RunBundle},
    {"screensaver", kScreensaverUsage, RunScreensaver},
    {"info", kInfoUsage, RunInfo},
    {"playlist", kPlaylistUsage, RunPlaylist},
    {"extract", kExtractUsage, RunExtract},
    {"mesh", kMeshUsage, RunMesh},
    {"prepare", kPrepareUsage, RunPrepare},
    {"render", kRenderUsage, RunRender},
};

void PrintOverview(FILE* out)
{
    std::fprintf(out, "usage: showtool COMMAND [ARGUMENTS]   (showtool COMMAND --help for more)\n\n");
    for (const Command& command : kCommands) {
        std::fprintf(out, "%s", command.usage);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintOverview(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintOverview(stdout);
        return 0;
    }
    for (const Command& command : kCommands) {
        if (name != command.name) {
            continue;
        }
        const std::vector<std::string> args(argv + 2, argv + argc);
        for (const std::string& arg : args) {
            if (arg == "--help" || arg == "-h") {
                std::fputs(command.usage, stdout);
                return 0;
            }
        }
        try {
            return command.run(args);
        } catch (const UsageError& error) {
            std::fprintf(stderr, "showtool %s: %s\nusage: %s", command.name, error.what(), command.usage);
            return 2;
        } catch (const ToolError& error) {
            std::fprintf(stderr, "showtool %s: %s\n", command.name, error.what());
            return 1;
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "showtool %s: out of memory\n", command.name);
            return 1;
        }
    }
    std::fprintf(stderr, "showtool: unknown command \"%s\"\n\n", name.c_str());
    PrintOverview(stderr);
    return 2;
}
