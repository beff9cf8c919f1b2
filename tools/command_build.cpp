// showtool build: a payload from a JSON description and its photos.
#include "show/payload_format.h"
#include "show/payload_writer.h"
#include "tools/commands.h"
#include "tools/common/atomic_output.h"
#include "tools/common/command_line.h"
#include "tools/common/output_over_input.h"
#include "tools/description/played_time.h"
#include "tools/description/show_description.h"
#include "tools/description/show_warnings.h"
#include "tools/photos/photo_io.h"
#include "tools/suggest/suggested_steps.h"

#include <cstdio>

// Turns a JSON description into a payload in one pass: options are parsed, the description and its
// photos are read, and the command-line overrides are applied to that object in memory. The output
// path is checked against the inputs before anything is written, and the payload is complete in
// memory before the file is touched. Played times, suggested pairs and the version all change or
// use the same description, so they come before WritePayload. Choices and suggested pairs go to
// standard output, warnings to standard error.
const char kBuildUsage[] =
    "showtool build SHOW.json -o OUT [--format-version N] [--real-time] [--max-side N]\n"
    "    Writes the show payload that SHOW.json describes (docs/show-format.md).\n"
    "    Photos are PNG, JPEG, WebP or HEIF files named relative to SHOW.json,\n"
    "    turned upright as their EXIF orientation says. Warns on\n"
    "    standard error about what will not show as written, and about photos\n"
    "    far larger than any step shows them; the payload is written all the same.\n"
    "    A morph or warp step with \"points\": \"suggest\" gets the pairs\n"
    "    showtool suggest finds for its pictures; build prints them.\n"
    "\n"
    "  -o OUT                the payload file to write (required), neither\n"
    "                        SHOW.json nor one of its photos\n"
    "  --format-version N    payload version 18, 19, 20 or 21 (default: the\n"
    "                        description's formatVersion, which defaults to 21)\n"
    "  --real-time           read durations and pauses as the seconds the\n"
    "                        programs take to play them (one frame per 32 ms\n"
    "                        tick), choose framesPerSecond and the nearest\n"
    "                        lengths, and print the choice (default: seconds\n"
    "                        at the description's framesPerSecond)\n"
    "  --max-side N          shrink each photo of the image table as it is read\n"
    "                        so that neither side exceeds N pixels (1..16384),\n"
    "                        by area averaging as the programs shrink pictures;\n"
    "                        the programs show at most 1024 pixels a side of a\n"
    "                        step's picture (default: photos as they are)\n";

// Refusals leave as exceptions, which nothing here catches; warnings about the show do not change
// the result, so 0 means that the payload was written.
int RunBuild(const std::vector<std::string>& args)
{
    const CommandLine line =
        ParseCommandLine(args, {"-o", "--format-version", "--max-side"}, {"--real-time"}, 1, {"-o"});
    // 0 stands for "not given" and lies outside the accepted range, so it cannot be mistaken for a
    // version the user asked for.
    const int32_t version = line.Has("--format-version")
                                ? ParseIntOption("--format-version", line.Value("--format-version"),
                                                 payload_format::kOldestVersion, payload_format::kCurrentVersion)
                                : 0;
    // Without the option the limit is the largest side that the option itself accepts.
    const int32_t maxSide = line.Has("--max-side")
                                ? ParseIntOption("--max-side", line.Value("--max-side"), 1, kLargestPhotoSide)
                                : kLargestPhotoSide;
    const std::string& path = line.positional[0];
    const bool realTime = line.Has("--real-time");
    auto description = ReadShowDescription(path, realTime ? TimeBase::Played : TimeBase::Nominal, maxSide);
    const std::string& out = line.Value("-o");
    // The photo names are known only once the description has been read, so the check of the
    // output cannot come earlier.
    std::vector<CommandInput> inputs = {{path, "the description being built"}};
    for (const std::string& photo : description->photoFiles) {
        inputs.push_back({photo, "the photo " + photo + " of the description"});
    }
    RefuseOutputOverInputs(out, inputs);
    // Only an explicit option replaces the version that the description carries.
    if (version != 0) {
        description->version = version;
    }
    // This changes the description in place, so it has to precede WritePayload for the chosen
    // times to reach the payload.
    if (realTime) {
        std::fputs(ChoosePlayedTimes(*description).c_str(), stdout);
    }
    // Each index names a step whose pairs are still to be found; the payload is written after this
    // loop so that it includes them.
    for (int32_t index : description->suggestedSteps) {
        std::printf("%s\n", SuggestDescribedStep(*description, index).c_str());
    }
    const std::vector<uint8_t> payload =
        WritePayload(description->show, description->panel.get(), description->version);
    WriteFileAtomically(out, payload.data(), payload.size());
    for (const std::string& warning : ShowWarnings(description->show)) {
        std::fprintf(stderr, "showtool build: warning: %s: %s\n", path.c_str(), warning.c_str());
    }
    return 0;
}
