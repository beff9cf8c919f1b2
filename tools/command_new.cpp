// showtool new: a show description from photos and folders of photos.
#include "tools/commands.h"
#include "tools/common/atomic_output.h"
#include "tools/common/command_line.h"
#include "tools/common/output_over_input.h"
#include "tools/common/tool_error.h"
#include "tools/description/show_terms.h"
#include "tools/folder_show/new_show.h"
#include "tools/folder_show/photo_list.h"

#include <cstdio>
#include <cstdlib>
#include <map>

// Gathers the command line into a NewShowOptions, has MakeNewShow turn the photos into a
// description, and writes the result. The small option readers in the unnamed namespace either
// return a checked value or throw a UsageError that lists what is accepted, so bad options are
// refused before the photos are listed. The output is compared with the listed photos before the
// work starts, and the file is written once the whole description exists as text.
const char kNewUsage[] =
    "showtool new PHOTO|FOLDER... -o SHOW.json [--order date|name] [--align faces|none]\n"
    "             [--captions date|name|none] [--loop] [--seconds S] [--pause S] [--size WxH]\n"
    "    Writes a description of a show of the photos (PNG, JPEG, WebP, HEIF;\n"
    "    a folder gives the photos in it) that showtool build accepts and\n"
    "    showtool edit opens: the photos in the image table, a morph step from\n"
    "    each photo to the next with the key points showtool suggest finds\n"
    "    (faces, else matched features, else none: a warning says the step\n"
    "    cross-fades), a pause on each photo. Photo files are written relative\n"
    "    to the folder of SHOW.json; a warning names a photo outside it.\n"
    "\n"
    "  -o SHOW.json          the description to write (required)\n"
    "  --order date|name     by the date the photos were taken (EXIF\n"
    "                        DateTimeOriginal; photos without one follow, by\n"
    "                        name), or by file name (default date)\n"
    "  --align faces|none    faces: each photo turned and cropped so that the\n"
    "                        eyes of its face lie at the same place of the\n"
    "                        canvas in every photo, level and as far apart,\n"
    "                        the face as small as every photo allows (the\n"
    "                        photo that limits it is named); none: the middle\n"
    "                        part of each photo (default faces when every\n"
    "                        photo shows a face, else none)\n"
    "  --captions date|name|none  a caption on each photo: the date it was\n"
    "                        taken (its name when it has none), or its name\n"
    "                        (default none)\n"
    "  --loop                a step from the last photo back to the first, and\n"
    "                        the show loops\n"
    "  --seconds S           nominal seconds of each morph: 0.25, 0.5, 1..10,\n"
    "                        15, 20, 25, 30, 40, 50 or 60 (default 3)\n"
    "  --pause S             nominal seconds on each photo: 0, 0.5 or whole\n"
    "                        seconds up to 3600 (default 1)\n"
    "  --size WxH            the canvas, 1..10000 each (default 16:9, or 9:16\n"
    "                        when most photos are upright, as large as the\n"
    "                        smallest photo gives, at most 1920 x 1080)\n";

namespace {

// Looks the option's word up in a map from names to values and returns the fallback when the
// option is absent. The fallback need not be in the map, so a default can be a value that no word
// selects. Matching is exact, so "Date" is refused where "date" is accepted.
template <typename Choice>
Choice ChoiceOption(const CommandLine& line, const std::string& option, const std::map<std::string, Choice>& choices,
                    Choice fallback)
{
    if (!line.Has(option)) {
        return fallback;
    }
    const auto found = choices.find(line.Value(option));
    if (found == choices.end()) {
        // The message is built from the map itself, so it keeps up with new choices; names come in
        // the map's sorted order, such as "date, name, none".
        std::string names;
        for (const auto& [name, choice] : choices) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw UsageError(option + " must be one of " + names + ", not \"" + line.Value(option) + "\"");
    }
    return found->second;
}

// Reads a number of seconds that must match a length the payload can express: a pause code when
// `pause` is true, else a step duration. With `pause` false, 3 is accepted and 12 is refused; with
// `pause` true, 12 is accepted. The number is returned as seconds, not as the code that was looked
// up.
double SecondsOption(const CommandLine& line, const std::string& option, double fallback, bool pause)
{
    if (!line.Has(option)) {
        return fallback;
    }
    const std::string& value = line.Value(option);
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so `end` must have reached the
    // terminator: "3s" is refused. The test for an empty value is needed as well, because strtod
    // gives 0 for it with `end` already at the terminator, which would pass as a pause of 0.
    const bool known = !value.empty() && *end == '\0' &&
                       (pause ? PauseCodeOfSeconds(seconds) >= 0 : DurationIndexOfSeconds(seconds) >= 0);
    if (!known) {
        throw UsageError(
            option + " must be " +
            (pause ? "0, 0.5 or whole seconds up to 3600" : "0.25, 0.5, 1..10, 15, 20, 25, 30, 40, 50 or 60 seconds") +
            ", not \"" + value + "\"");
    }
    return seconds;
}

// Splits at the first "x": "1920x1080" gives "1920" and "1080". A second "x" stays in the height
// part and is left for ParseIntOption to judge. Each side must lie in 1..10000.
CanvasSize SizeOption(const std::string& value)
{
    const size_t x = value.find('x');
    if (x == std::string::npos) {
        throw UsageError("--size must be WxH, not \"" + value + "\"");
    }
    return {ParseIntOption("--size", value.substr(0, x), 1, 10000),
            ParseIntOption("--size", value.substr(x + 1), 1, 10000)};
}

}  // namespace

int RunNew(const std::vector<std::string>& args)
{
    // Any number of photos and folders may be given, unlike the other commands here, which take
    // one positional argument.
    const CommandLine line =
        ParseCommandLine(args, {"-o", "--order", "--align", "--captions", "--seconds", "--pause", "--size"}, {"--loop"},
                         kAnyPositionalCount, {"-o"});
    NewShowOptions options;
    options.paths = line.positional;
    options.output = line.Value("-o");
    options.order = ChoiceOption<NewShowOptions::Order>(
        line, "--order", {{"date", NewShowOptions::Order::Date}, {"name", NewShowOptions::Order::Name}},
        NewShowOptions::Order::Date);
    // The fallback FacesWhenAll has no word on the command line: leaving the option out differs
    // from both "faces" and "none", since the choice then depends on the photos.
    options.align = ChoiceOption<NewShowOptions::Align>(
        line, "--align", {{"faces", NewShowOptions::Align::Faces}, {"none", NewShowOptions::Align::None}},
        NewShowOptions::Align::FacesWhenAll);
    options.captions = ChoiceOption<NewShowOptions::Captions>(line, "--captions",
                                                              {{"date", NewShowOptions::Captions::Date},
                                                               {"name", NewShowOptions::Captions::Name},
                                                               {"none", NewShowOptions::Captions::None}},
                                                              NewShowOptions::Captions::None);
    options.loop = line.Has("--loop");
    // The last argument picks the table of accepted values: false for step durations, true for
    // pauses. The same text can therefore be valid for one option and refused for the other.
    options.seconds = SecondsOption(line, "--seconds", 3, false);
    options.pause = SecondsOption(line, "--pause", 1, true);
    // Without the option, options.size keeps its initial value, and the canvas is left to
    // MakeNewShow.
    if (line.Has("--size")) {
        options.size = SizeOption(line.Value("--size"));
    }
    std::vector<CommandInput> inputs;
    // Folders are expanded to their photos first, so an output path that names a photo inside a
    // given folder is refused too.
    for (const std::string& photo : ListPhotos(options.paths)) {
        inputs.push_back({photo, "the photo " + photo});
    }
    RefuseOutputOverInputs(options.output, inputs);
    // Notes go to standard output and warnings to standard error, so redirecting one leaves the
    // other visible.
    const NewShowReport report{
        [](const std::string& note) { std::printf("%s\n", note.c_str()); },
        [](const std::string& warning) { std::fprintf(stderr, "showtool new: warning: %s\n", warning.c_str()); }};
    // The text is complete before the output is opened, so an exception from MakeNewShow leaves an
    // existing description untouched.
    const std::string text = MakeNewShow(options, report).dump(2) + "\n";
    WriteFileAtomically(options.output, text.data(), text.size());
    std::printf("wrote %s: showtool build %s -o show.bin\n", options.output.c_str(), options.output.c_str());
    return 0;
}
