// showtool: makes show payloads from JSON descriptions and photos, bundles
// them with a program, and inspects and extracts them.
#include "show/payload_format.h"
#include "tools/commands.h"
#include "tools/common/nearest_name.h"
#include "tools/common/tool_error.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The one table behind the overview, the lookup and the spelling suggestions, so a command added
// here appears in all three. The overview lists the commands in this order.
const Command kCommands[] = {
    {"new", kNewUsage, RunNew},
    {"build", kBuildUsage, RunBuild},
    {"bundle", kBundleUsage, RunBundle},
    {"screensaver", kScreensaverUsage, RunScreensaver},
    {"info", kInfoUsage, RunInfo},
    {"playlist", kPlaylistUsage, RunPlaylist},
    {"extract", kExtractUsage, RunExtract},
    {"mesh", kMeshUsage, RunMesh},
    {"suggest", kSuggestUsage, RunSuggest},
    {"prepare", kPrepareUsage, RunPrepare},
    {"render", kRenderUsage, RunRender},
    {"edit", kEditUsage, RunEdit},
};

bool IsHelp(const std::string& arg)
{
    return arg == "--help" || arg == "-h";
}

// The overview: each command's synopsis and purpose, the part of its usage
// before the first empty line.
void PrintOverview(FILE* out)
{
    std::fprintf(out,
                 "usage: showtool COMMAND [ARGUMENTS]\n"
                 "       showtool help COMMAND   (or showtool COMMAND --help): the command's options\n"
                 "       showtool --version\n"
                 "Files are written whole or not at all: a write that fails leaves the file\n"
                 "there as it was; a symbolic link is written where it leads.\n\n");
    for (const Command& command : kCommands) {
        // The + 1 keeps the newline that ends the last synopsis line, and the fputc below adds the
        // empty line between commands: "a\nb\n\nc" prints "a\nb\n" and then "\n". A usage without
        // an empty line is printed whole.
        const char* end = std::strstr(command.usage, "\n\n");
        const size_t length =
            end != nullptr ? static_cast<size_t>(end - command.usage) + 1 : std::strlen(command.usage);
        std::fwrite(command.usage, 1, length, out);
        std::fputc('\n', out);
    }
}

const Command* FindCommand(const std::string& name)
{
    for (const Command& command : kCommands) {
        // Compares the whole name, case included; abbreviations do not match.
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

int UnknownCommand(const std::string& name)
{
    std::vector<std::string> names;
    for (const Command& command : kCommands) {
        names.emplace_back(command.name);
    }
    std::fprintf(stderr, "showtool: unknown command \"%s\"%s\n\n", name.c_str(), DidYouMean(name, names).c_str());
    PrintOverview(stderr);
    // The same status as for a usage mistake in Run; 1 is kept for a command that was understood
    // but failed.
    return 2;
}

int Run(const Command& command, const std::vector<std::string>& args)
{
    // Turns a command's exceptions into messages and exit statuses. A usage mistake also prints
    // the command's full usage; a ToolError or exhausted memory prints one message without it.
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

}  // namespace

int main(int argc, char** argv)
{
    // Without a command the overview is an error message, so it goes to stderr with status 2; when
    // asked for, it goes to stdout with status 0.
    if (argc < 2) {
        PrintOverview(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--version") {
        std::printf("showtool %s (show payload versions %d to %d)\n", SHOWTOOL_VERSION, payload_format::kOldestVersion,
                    payload_format::kCurrentVersion);
        return 0;
    }
    if (IsHelp(name) || (name == "help" && argc == 2)) {
        PrintOverview(stdout);
        return 0;
    }
    // A lone "help" was answered above, so argv[2] exists here.
    if (name == "help") {
        const Command* command = FindCommand(argv[2]);
        if (command == nullptr) {
            return UnknownCommand(argv[2]);
        }
        // Checked after the lookup, so an unknown first name is reported before a surplus second
        // one.
        if (argc > 3) {
            std::fprintf(stderr, "showtool help: one command at a time, not \"%s\" too\n", argv[3]);
            return 2;
        }
        std::fputs(command->usage, stdout);
        return 0;
    }
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        return UnknownCommand(name);
    }
    // With no further arguments both pointers are equal and the list is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Help is looked for among all the arguments before the command runs: "showtool build x.json
    // -h" prints the usage and builds nothing. This holds wherever -h stands, even where an
    // option's value would be.
    for (const std::string& arg : args) {
        if (IsHelp(arg)) {
            std::fputs(command->usage, stdout);
            return 0;
        }
    }
    return Run(*command, args);
}
