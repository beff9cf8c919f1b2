// showtool screensaver: a show made into a screen saver of xscreensaver.
#include "tools/bundle.h"
#include "tools/command_line.h"
#include "tools/commands.h"
#include "tools/tool_error.h"
#include "tools/xscreensaver_programs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

const char kScreensaverUsage[] =
    "showtool screensaver PAYLOAD -o OUT [--program PATH]\n"
    "    Bundles PAYLOAD with the screen saver orvendi into OUT and adds OUT to\n"
    "    the programs of ~/.xscreensaver, leaving the other entries as they\n"
    "    are; choose it in xscreensaver-settings.\n"
    "\n"
    "  -o OUT            the saver executable to write (required)\n"
    "  --program PATH    the screen saver to copy (default: orvendi in the\n"
    "                    folder of showtool)\n";

int RunScreensaver(const std::vector<std::string>& args)
{
    namespace fs = std::filesystem;
    const CommandLine line = ParseCommandLine(args, {"--program", "-o"}, {}, 1, {"-o"});
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        throw ToolError("HOME is not set: no ~/.xscreensaver to add the saver to");
    }
    const std::string program = line.Has("--program")
                                    ? line.Value("--program")
                                    : (fs::read_symlink("/proc/self/exe").parent_path() / "orvendi").string();
    // xscreensaver runs it from elsewhere.
    const std::string saver = fs::absolute(line.Value("-o")).lexically_normal().string();
    const std::string entry = SaverProgramEntry(saver);
    WriteBundle(line.positional[0], program, saver);
    const std::string settings = std::string(home) + "/.xscreensaver";
    RegisterProgram(settings, entry);
    std::printf("%s: in the programs of %s; choose it in xscreensaver-settings\n", saver.c_str(), settings.c_str());
    return 0;
}
