// showtool screensaver: a show made into a screen saver of xscreensaver.
#include "tools/bundle/bundle.h"
#include "tools/commands.h"
#include "tools/common/command_line.h"
#include "tools/common/output_over_input.h"
#include "tools/common/tool_error.h"
#include "tools/screensaver/xscreensaver_programs.h"
#include "tools/screensaver/xscreensaver_settings_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

// Bundles a payload with a saver program and registers the result in the user's xscreensaver
// settings. The checks come first: HOME, the program to copy and the settings file are all looked
// at before the output folder, the bundle and the new entry are made, in that order. The entry is
// made from the same absolute path that the bundle is written to. A missing OpenGL helper gives
// only a warning at the end.
const char kScreensaverUsage[] =
    "showtool screensaver PAYLOAD -o OUT [--program PATH]\n"
    "    Bundles PAYLOAD with the screen saver orvendi into OUT and adds OUT to\n"
    "    the programs of ~/.xscreensaver, leaving the other entries as they\n"
    "    are; choose it in xscreensaver-settings.\n"
    "\n"
    "  -o OUT            the saver executable to write (required); its folder\n"
    "                    is made when missing\n"
    "  --program PATH    the screen saver to copy (default: orvendi in the\n"
    "                    folder of showtool, or in the build showtool was\n"
    "                    built in)\n";

namespace {

namespace fs = std::filesystem;

// Where xscreensaver keeps the programs it runs (Debian's layout).
const char kHackFolder[] = "/usr/libexec/xscreensaver";
// The helper that finds an OpenGL visual for GL: entries (Debian's
// xscreensaver-gl); without it xscreensaver leaves them out when it picks a
// saver at random.
const char kGlVisualHelper[] = "xscreensaver-gl-visual";

// orvendi beside showtool as installed, else in the build tree showtool
// came from (build/tools/showtool beside build/saver/orvendi).
std::string DefaultProgram()
{
    // /proc/self/exe links to the running executable, so the search depends neither on the current
    // folder nor on how showtool was called.
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path installed = folder / "orvendi";
    // For /work/build/tools/showtool this is /work/build/saver/orvendi.
    const fs::path built = folder.parent_path() / "saver" / "orvendi";
    // The order matters when both files exist: the one beside showtool wins.
    for (const fs::path& candidate : {installed, built}) {
        if (fs::is_regular_file(candidate)) {
            return candidate.string();
        }
    }
    throw ToolError("no orvendi beside showtool (" + installed.string() + ") nor in its build (" + built.string() +
                    "): name the screen saver with --program");
}

bool GlVisualHelperFound()
{
    // The fixed folder is searched before those of PATH. getenv returns null for an unset
    // variable, which must not be added to a string, so an empty text stands in.
    std::istringstream folders(std::string(kHackFolder) + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty part, as in /bin::/usr/bin, is skipped; joined with the slash it would name a
        // file in the root folder.
        if (!folder.empty() && access((folder + "/" + kGlVisualHelper).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

void MakeFolderOf(const std::string& path)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) {
        throw ToolError(path + ": cannot make its folder (" + error.message() + ")");
    }
}

}  // namespace

int RunScreensaver(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--program", "-o"}, {}, 1, {"-o"});
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        throw ToolError("HOME is not set: no ~/.xscreensaver to add the saver to");
    }
    const std::string program = line.Has("--program") ? line.Value("--program") : DefaultProgram();
    // xscreensaver runs it from elsewhere.
    const std::string saver = fs::absolute(line.Value("-o")).lexically_normal().string();
    const std::string entry = SaverProgramEntry(saver);
    const std::string settings = std::string(home) + "/.xscreensaver";
    // Refused before anything is written: each output over any input, the
    // settings file being one of both.
    const std::string& payload = line.positional[0];
    RefuseOutputOverInputs(saver, {{payload, "the payload being bundled"},
                                   {program, "the program being copied"},
                                   {settings, "xscreensaver's settings file, which this command edits"}});
    RefuseOutputOverInputs(settings, {{payload, "the payload being bundled"}, {program, "the program being copied"}},
                           "xscreensaver's settings file must be a file of its own");
    CheckSettingsFile(settings);
    MakeFolderOf(saver);
    WriteBundle(payload, program, saver);
    EditSettingsFile(settings, [&entry](const std::string& text) { return AddProgramEntry(text, entry); });
    std::printf("%s: in the programs of %s; choose it in xscreensaver-settings\n", saver.c_str(), settings.c_str());
    if (!GlVisualHelperFound()) {
        std::fprintf(stderr,
                     "showtool screensaver: warning: %s is missing (neither in %s nor on PATH), so xscreensaver "
                     "leaves out OpenGL savers such as this one when it picks one at random: install Debian's "
                     "xscreensaver-gl package\n",
                     kGlVisualHelper, kHackFolder);
    }
    return 0;
}
