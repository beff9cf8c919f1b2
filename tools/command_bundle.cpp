// showtool bundle: a copy of a program with a payload appended.
#include "tools/bundle.h"

#include "show/payload_format.h"
#include "show/payload_offset_record.h"
#include "tools/command_line.h"
#include "tools/commands.h"
#include "tools/loaded_show.h"
#include "tools/tool_error.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>

const char kBundleUsage[] =
    "showtool bundle PAYLOAD --program PATH -o OUT\n"
    "    Writes OUT, an executable copy of the program PATH with the bare\n"
    "    payload PAYLOAD (from showtool build) appended.\n"
    "\n"
    "  --program PATH    the program to copy (required): tessavin or orvendi as\n"
    "                    built, whose recorded payload offset equals its length\n"
    "  -o OUT            the executable to write (required)\n";

void WriteBundle(const std::string& payloadPath, const std::string& programPath, const std::string& outPath)
{
    const std::string payload = ReadFileBytes(payloadPath);
    if (payload.size() < payload_format::kMagicSize ||
        std::memcmp(payload.data(), payload_format::kMagic, payload_format::kMagicSize) != 0) {
        throw ToolError(payloadPath + ": not a show payload");
    }
    LoadShow(payloadPath);  // refuses a damaged payload

    const std::string program = ReadFileBytes(programPath);
    const auto length = static_cast<int64_t>(program.size());
    const int64_t recorded = FindRecordedPayloadOffset(reinterpret_cast<const uint8_t*>(program.data()), length);
    if (recorded < 0) {
        throw ToolError(programPath + ": not a program of ours (it records no payload offset)");
    }
    if (recorded != length) {
        throw ToolError(programPath + ": records payload offset " + std::to_string(recorded) + " but is " +
                        std::to_string(length) + " bytes long" +
                        (recorded == 0 ? " (not stamped by the build)" : " (changed after the build, or bundled)"));
    }

    std::string bundled = program + payload;
    WriteFileBytes(outPath, bundled.data(), bundled.size());
    if (chmod(outPath.c_str(), 0755) != 0) {
        throw ToolError(outPath + ": cannot make it executable (" + std::strerror(errno) + ")");
    }
}

int RunBundle(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--program", "-o"}, {}, 1, {"--program", "-o"});
    WriteBundle(line.positional[0], line.Value("--program"), line.Value("-o"));
    return 0;
}
