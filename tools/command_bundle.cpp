// showtool bundle: a copy of a program with a payload appended.
#include "tools/bundle.h"

#include "show/payload_format.h"
#include "show/payload_offset_record.h"
#include "tools/atomic_output.h"
#include "tools/command_line.h"
#include "tools/commands.h"
#include "tools/loaded_show.h"
#include "tools/output_over_input.h"
#include "tools/tool_error.h"

#include <cstring>
#include <optional>

// What is said here about the recorded offset and the panel record mirrors the refusals in
// WriteBundle.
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

// Checks the payload first, then the program, then whether the two fit each other, and writes only
// when all of it holds. Both files are read whole into memory, so the result is a plain
// concatenation.
void WriteBundle(const std::string& payloadPath, const std::string& programPath, const std::string& outPath)
{
    RefuseOutputOverInputs(outPath,
                           {{payloadPath, "the payload being bundled"}, {programPath, "the program being copied"}});
    const std::string payload = ReadFileBytes(payloadPath);
    // The length is tested first so that memcmp never reads past a short file. The magic must
    // stand at the very start: LoadShow also accepts programs that carry a show, and those must
    // not be appended as payloads.
    if (payload.size() < payload_format::kMagicSize ||
        std::memcmp(payload.data(), payload_format::kMagic, payload_format::kMagicSize) != 0) {
        throw ToolError(payloadPath + ": not a show payload");
    }
    const bool hasPanelRecord = LoadShow(payloadPath)->panel != nullptr;  // refuses a damaged payload

    const std::string program = ReadFileBytes(programPath);
    const auto length = static_cast<int64_t>(program.size());
    const std::optional<PayloadOffsetRecord> record =
        FindPayloadOffsetRecord(reinterpret_cast<const uint8_t*>(program.data()), length);
    if (!record) {
        throw ToolError(programPath + ": not a program of ours (it records no payload offset)");
    }
    // The payload will begin where the program ends, so the recorded offset must be that length. A
    // program of 1000 bytes must record 1000; once bundled with 200 bytes of payload it still
    // records 1000 but is 1200 long, and is refused here.
    if (record->offset != length) {
        throw ToolError(
            programPath + ": records payload offset " + std::to_string(record->offset) + " but is " +
            std::to_string(length) + " bytes long" +
            (record->offset == 0 ? " (not stamped by the build)" : " (changed after the build, or bundled)"));
    }
    // Only the combination is wrong here: the same payload is accepted with a program whose record
    // does not ask for a panel.
    if (record->needsPanelRecord != 0 && !hasPanelRecord) {
        throw ToolError(payloadPath + ": has no panel record, which the player " + programPath +
                        " needs; add a \"panel\" to the show's description and build it again, or bundle it "
                        "with orvendi");
    }

    // The first payload byte lands at index program.size(), which the check above made equal to
    // the recorded offset. Nothing may be put between the two parts.
    const std::string bundled = program + payload;
    WriteFileAtomically(outPath, bundled.data(), bundled.size(), OutputKind::Program);
}

int RunBundle(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--program", "-o"}, {}, 1, {"--program", "-o"});
    WriteBundle(line.positional[0], line.Value("--program"), line.Value("-o"));
    return 0;
}
