// Appending a bare payload to a copy of a program of ours.
#include "tools/bundle/bundle.h"

#include "show/payload_format.h"
#include "show/payload_offset_record.h"
#include "tools/common/atomic_output.h"
#include "tools/common/output_over_input.h"
#include "tools/common/tool_error.h"
#include "tools/inspect/loaded_show.h"

#include <cstring>
#include <optional>

// Joins a program and a payload into one file, after checking that the two belong together. The
// output path is compared with both inputs before anything else, then the payload is checked by
// its magic bytes and by loading it, then the program by its offset record. The output is written
// last, so a refusal leaves no file behind.
void WriteBundle(const std::string& payloadPath, const std::string& programPath, const std::string& outPath)
{
    RefuseOutputOverInputs(outPath,
                           {{payloadPath, "the payload being bundled"}, {programPath, "the program being copied"}});
    const std::string payload = ReadFileBytes(payloadPath);
    // The size is tested first so that the comparison does not read past a short file.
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
    // The payload will start where the program ends, so the recorded offset must equal the
    // program's length. A program that already carries a payload is longer than its record says
    // and is refused.
    if (record->offset != length) {
        throw ToolError(
            programPath + ": records payload offset " + std::to_string(record->offset) + " but is " +
            std::to_string(length) + " bytes long" +
            (record->offset == 0 ? " (not stamped by the build)" : " (changed after the build, or bundled)"));
    }
    if (record->needsPanelRecord != 0 && !hasPanelRecord) {
        throw ToolError(payloadPath + ": has no panel record, which the player " + programPath +
                        " needs; add a \"panel\" to the show's description (\"panel\": {} is the player's "
                        "default panel; showtool edit sets it under Panel) and build it again, or bundle it "
                        "with orvendi");
    }

    const std::string bundled = program + payload;
    WriteFileAtomically(outPath, bundled.data(), bundled.size(), OutputKind::Program);
}
