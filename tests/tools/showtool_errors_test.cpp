// showtool refuses bad input with one line naming the file, and bad command
// lines with the usage.
#include "show/payload_writer.h"
#include "tests/support/released_fifo.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// One refusal: exit 1, one line on standard error holding `expected`.
void ExpectRefusal(const RunResult& run, const std::string& expected)
{
    // The checks are EXPECT, not ASSERT, so a bad run reports each mismatch at once, together with
    // what the tool printed. Status 1 means the input was refused; mistakes in the command line
    // itself give 2 in the tests further down.
    EXPECT_EQ(run.status, 1) << run.err;
    // Exactly one newline, so neither silence nor a message followed by a second line passes.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // A fragment is enough, which lets a case leave out the temporary path in front of the file
    // name. A fragment ending in a newline also pins the end of the message: "speed is not a field
    // here\n" fails if a "did you mean" suggestion follows.
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// DEMO_FOLDER must be a string literal, since the compiler joins it with its neighbours into one
// JSON object with a single "file" field. The folder lands inside a JSON string unescaped, so a
// quote or backslash in it would break the JSON.
const char kPhoto[] = R"({"file": ")" DEMO_FOLDER R"(/photos/chelsea.png"})";

}  // namespace

TEST(ShowtoolErrors, RefusesBadDescriptions)
{
    // A std::string, because the table joins it to literals with +, which two plain character
    // arrays do not support.
    const std::string photo = kPhoto;
    // Numbers in the messages follow two habits: steps and key points count from 0, images from 1.
    // The second of two steps is therefore "step 1", while the first entry of "images" is "image
    // 1".
    const struct {
        const char* name;
        std::string description;
        // Some limits are probed where a careless check would pass. Frame rate 4294967304 is 2^32
        // + 8, so cutting it to 32 bits would leave 8, an allowed rate; the message must show the
        // full number. Values such as 10001 and -10001 lie one step outside their range.
        std::string expected;
    } cases[] = {
        {"unreadable JSON", "{\"steps\": [", "show.json: not valid JSON"},
        {"nested a million deep", std::string(1000000, '[') + std::string(1000000, ']'),
         "show.json: not a description: nested deeper than 64 levels"},
        {"not an object", "[1, 2]", "show.json: the description must be a JSON object"},
        {"no steps", "{}", "show.json: steps must be a list of 1..251 steps"},
        {"unknown field", R"({"steps": [{}], "loops": true})",
         "show.json: loops is not a field here (did you mean loop?)"},
        {"field in another spelling", R"({"steps": [{"captionA": {"color": "#FFFFFF"}}]})",
         "show.json: step 0: captionA: color is not a field here (did you mean colour?)"},
        {"field in another case", R"({"steps": [{"imageb": 1}]})",
         "show.json: step 0: imageb is not a field here (did you mean imageB?)"},
        {"field far from any other", R"({"steps": [{"speed": 2}]})", "show.json: step 0: speed is not a field here\n"},
        {"wrong type", R"({"steps": [{"duration": "long"}]})",
         "show.json: step 0: duration \"long\" is not one of 0.25, 0.5, 1..10, 15, 20, 25, 30, 40, 50, 60 (seconds)"},
        {"length between two the format has", R"({"steps": [{"duration": 2.5}]})",
         "show.json: step 0: duration 2.5 is not one of 0.25, 0.5, 1..10"},
        {"number as text", R"({"canvasWidth": "640", "steps": [{}]})",
         "show.json: canvasWidth must be a whole number 1..10000, not \"640\""},
        {"text for a flag", R"({"loop": "yes", "steps": [{}]})", "show.json: loop must be true or false, not \"yes\""},
        {"text for an object", R"({"steps": [{"captionA": "Hello"}]})",
         "show.json: step 0: captionA: must be an object {...}, not \"Hello\""},
        {"long value shortened",
         R"({"steps": [{"roundTrip": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18]}]})",
         "step 0: roundTrip must be true or false, not [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,..."},
        {"fraction for a whole number", R"({"steps": [{"captionA": {"posX": 1.5}}]})",
         "show.json: step 0: captionA: posX must be a whole number"},
        {"out of range", R"({"canvasHeight": 10001, "steps": [{}]})", "canvasHeight must be 1..10000, not 10001"},
        {"caption font height", R"({"steps": [{"captionA": {"font": {"height": -10001}}}]})",
         "step 0: captionA: font: height must be -10000..10000, not -10001"},
        {"frame rate", R"({"framesPerSecond": 30, "steps": [{}]})",
         "framesPerSecond 30 is not one of 8, 10, 12, 15, 20, 25"},
        {"frame rate beyond 32 bits", R"({"framesPerSecond": 4294967304, "steps": [{}]})",
         "framesPerSecond 4294967304 is not one of 8, 10"},
        {"pause", R"({"steps": [{}, {"pauseAfter": 1.5}]})",
         "step 1: pauseAfter 1.5 is not 0, 0.5 or a whole number of seconds up to 3600"},
        {"kind", R"({"steps": [{"kind": "fade"}]})",
         "step 0: kind \"fade\" is not \"morph\", \"warp\" or \"panZoom\"\n"},
        {"kind in another case", R"({"steps": [{"kind": "panzoom"}]})",
         "step 0: kind \"panzoom\" is not \"morph\", \"warp\" or \"panZoom\" (did you mean panZoom?)"},
        {"fit", R"({"images": [{"file": ")" DEMO_FOLDER R"(/photos/chelsea.png", "fit": "contain"}], "steps": [{}]})",
         "image 1: fit \"contain\" is not \"fill\" or \"cover\"\n"},
        {"fit of the frame picture",
         R"({"framePicture": {"file": ")" DEMO_FOLDER R"(/photos/chelsea.png", "fit": "cover"}, "steps": [{}]})",
         "framePicture: fit is not a field here"},
        {"slot beyond the table", R"({"images": [)" + photo + R"(], "steps": [{}, {}, {}, {"imageA": 7}]})",
         "show.json: step 3: imageA 7 is beyond the image table (2 slots)"},
        {"crop outside", R"({"steps": [{"cropB": {"left": 0.5, "width": 0.6}}]})",
         "step 0: cropB must lie inside the picture with a width and height above 0, not left 0.5, top 0, width 0.6, "
         "height 1"},
        {"key point outside", R"({"steps": [{"points": [{"a": [0.5, 0.5], "b": [1.5, 0]}]}]})",
         "step 0: points 0: b must lie in the picture"},
        {"key point shape", R"({"steps": [{"points": [{"a": [0.5], "b": [0, 0]}]}]})",
         "step 0: points 0: a must be a position [x, y]"},
        {"colour", R"({"steps": [{"captionB": {"colour": "red"}}]})", "step 0: captionB: colour must be a colour"},
        {"character outside the code page", R"({"showCaption": {"text": "Tea \u8336"}, "steps": [{}]})",
         "showCaption: text cannot be stored: character 5, \"\u8336\" (U+8336), is not in Windows-1252"},
        {"character beyond the basic plane", R"({"steps": [{"captionB": {"text": "\u00e9t\u00e9 \ud83c\udf1e"}}]})",
         "step 0: captionB: text cannot be stored: character 5, \"\U0001F31E\" (U+1F31E), is not in Windows-1252"},
        {"NUL inside a text",
         R"({"images": [{"file": ")" DEMO_FOLDER R"(/photos/chelsea.png", "name": "a\u0000b"}], "steps": [{}]})",
         "image 1: name cannot be stored: character 2, U+0000, would end the text"},
        {"face name too long",
         R"({"showCaption": {"font": {"face": ")" + std::string(32, 'x') + R"("}}, "steps": [{}]})",
         "showCaption: font: face is longer than 31 characters (32)"},
        {"file name for a picture", R"({"images": ["photos/cat.png"], "steps": [{}]})",
         "image 1: must be a picture {\"file\": \"photos/cat.png\"}, not a bare file name"},
        {"key point in pixels", R"({"steps": [{"points": [{"a": [120, 80], "b": [0.5, 0.5]}]}]})",
         "step 0: points 0: a must lie in the picture (fractions 0..1 of the cropped picture, not pixels), not "
         "[120,80]"},
        {"missing photo", R"({"images": [{"file": "nothere.png"}], "steps": [{}]})",
         "/nothere.png: cannot open the photo (No such file or directory)"},
        {"photo that is no photo", R"({"images": [{"file": "show.json"}], "steps": [{}]})",
         "show.json: not a PNG or JPEG photo"},
        {"damaged photo", R"({"images": [{"file": "broken.png"}], "steps": [{}]})", "broken.png: "},
        {"FIFO named as a photo", R"({"images": [{"file": "fifo.png"}], "steps": [{}]})",
         "fifo.png: not a regular file, so no photo"},
        {"folder named as a photo", R"({"images": [{"file": "."}], "steps": [{}]})",
         "/.: not a regular file, so no photo"},
        {"PNG claiming a size its file cannot hold",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/png-header-claiming-16384.png"}], "steps": [{}]})",
         "damaged PNG (68 bytes cannot hold 16384 x 16384 pixels)"},
        {"PNG wider than the limit",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/png-wider-than-the-limit.png"}], "steps": [{}]})",
         "the picture is 20000 x 10 pixels; each side must be 1..16384"},
        {"JPEG cut after its scan header",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/truncated-jpeg-claiming-16384.jpg"}], "steps": [{}]})",
         "damaged JPEG (Premature end of JPEG file)"},
        {"JPEG with corrupt data",
         R"({"images": [{"file": ")" PHOTO_CORPUS R"(/jpeg-scan-cut-short.jpg"}], "steps": [{}]})",
         "damaged JPEG (Corrupt JPEG data: premature end of data segment)"},
        {"panel image", R"({"steps": [{}], "panel": {"panelImage": {"name": "x"}}})",
         "panel: panelImage: file must name a PNG or JPEG photo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so an out.bin written by one case cannot affect the check
        // at the end of another.
        TempFolder folder;
        // The descriptions name show.json, broken.png and fifo.png without a folder, and the
        // expected messages count on their being found next to the description.
        WriteText(folder / "show.json", c.description);
        // The file starts like a PNG but stops after 13 bytes, too short to hold a picture. Its
        // case expects the file name alone and leaves the reason open.
        WriteBytes(folder / "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I'});
        // Opening a FIFO for reading normally waits until something opens it for writing, so the
        // tool has to look at the file type first. The object needs a name: a temporary would be
        // gone before the tool runs. Declared after the folder, it is also destroyed before it.
        const ReleasedFifo fifo(folder / "fifo.png");
        ExpectRefusal(RunShowtool({"build", folder / "show.json", "-o", folder / "out.bin"}), c.expected);
        // A refused build must not leave an output file behind, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(folder / "out.bin"));
    }
}

// Each damaged file goes through three commands that read payloads, and they must all refuse it
// with the same message.
TEST(ShowtoolErrors, RefusesFilesWithoutAUsablePayload)
{
    auto sample = MakeSampleShow();
    const std::vector<uint8_t> payload = WritePayload(sample->show, &sample->panel, 21);
    // A copy, because the truncated cases below still need the unchanged payload.
    std::vector<uint8_t> oldVersion = payload;
    // Byte 30 is where the reader finds the version. 17 is the first number below the supported 18
    // to 21, and the expected message repeats it.
    oldVersion[30] = 17;
    const struct {
        const char* name;
        // The two cut cases keep the front of a real payload, so they must be reported as damaged
        // rather than as holding no payload. The sample has to be longer than 2000 bytes, or the
        // iterator arithmetic would run past its end.
        std::vector<uint8_t> bytes;
        std::string expected;
    } cases[] = {
        {"no payload", std::vector<uint8_t>(5000, 0x42), "show.bin: not a show payload and holds none"},
        {"empty file", {}, "show.bin: not a show payload and holds none"},
        {"truncated", std::vector<uint8_t>(payload.begin(), payload.begin() + 2000),
         "show.bin: damaged or truncated show payload"},
        {"cut inside the last image", std::vector<uint8_t>(payload.begin(), payload.end() - 300),
         "show.bin: damaged or truncated show payload"},
        {"version 17", oldVersion, "show.bin: show payload of version 17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes(folder / "show.bin", c.bytes);
        // The first entry spells out its type so that the compiler can deduce the element type of
        // the list; the two bare lists after it then convert to the same type.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"info", folder / "show.bin"},
                                                     {"playlist", folder / "show.bin", "--json"},
                                                     {"extract", folder / "show.bin", "-o", folder / "x"}}) {
            // Adds the command to the case name in a failure report, since the same bytes are
            // tried three times.
            SCOPED_TRACE(args[0]);
            ExpectRefusal(RunShowtool(args), c.expected);
        }
    }
    // Here the file does not exist at all, so the failure is in opening it and not in its
    // contents.
    ExpectRefusal(RunShowtool({"info", "/nonexistent/show.bin"}), "/nonexistent/show.bin: cannot open");
}

// A malformed command line ends with status 2 and the usage, unlike the status 1 for bad input
// files.
TEST(ShowtoolErrors, AnswersBadCommandLinesWithTheUsage)
{
    // The empty list runs the tool without arguments. Version 17 is just below the accepted range,
    // and "21x" begins with a valid number, so a parser that stops at the first non-digit would
    // wrongly take it as 21.
    const std::vector<std::string> cases[] = {
        {},
        {"render"},
        {"build", "show.json"},
        {"build", "show.json", "-o"},
        {"build", "show.json", "-o", "out.bin", "--format-version", "17"},
        {"build", "show.json", "-o", "out.bin", "--format-version", "21x"},
        {"info", "a.bin", "b.bin"},
        {"info", "a.bin", "--verbose"},
        {"playlist", "a.bin", "b.bin"},
        {"bundle", "a.bin", "-o", "out"},
        {"extract", "a.bin"},
    };
    // The test creates none of the files named here. The arguments must therefore be judged before
    // a file is opened, because a file that cannot be opened ends with status 1.
    for (const auto& args : cases) {
        const RunResult run = RunShowtool(args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage"), std::string::npos) << run.err;
    }
}

TEST(ShowtoolErrors, CommandLineMistakesAreNamedWithTheNearestRightOne)
{
    // Each command line carries one mistake and is otherwise plausible, so the message can be tied
    // to it: the misspelt --formatversion comes with 20, a version in range. The closing newlines
    // in the expected texts make sure nothing follows the suggestion.
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"buld", "show.json"}, "showtool: unknown command \"buld\" (did you mean build?)\n"},
        {{"Info", "a.bin"}, "showtool: unknown command \"Info\" (did you mean info?)\n"},
        {{"help", "extrakt"}, "showtool: unknown command \"extrakt\" (did you mean extract?)\n"},
        {{"help", "build", "info"}, "showtool help: one command at a time, not \"info\" too\n"},
        {{"info", "a.bin", "--jsn"}, "showtool info: unknown option --jsn (did you mean --json?)\n"},
        {{"build", "s.json", "-o", "x", "--formatversion", "20"},
         "unknown option --formatversion (did you mean --format-version?)\n"},
        {{"build", "s.json", "-o", "x", "--realtime"}, "unknown option --realtime (did you mean --real-time?)\n"},
        {{"info", "a.bin", "b.bin"}, "showtool info: expected 1 file argument, got 2 (a.bin b.bin)\n"},
        {{"build", "s.json", "-o", "x", "--format-version", "2.5"},
         "--format-version must be a whole number 18..21, not \"2.5\"\n"},
        {{"prepare", "a.bin", "--step", "0", "--edge", "0", "-o", "d"},
         "--edge must be a whole number 1..16384, not \"0\"\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunShowtool(c.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
        // This does not go through ExpectRefusal, as more than one line is allowed: "info a.bin
        // b.bin" also stands in the previous test, so its error output must hold both this message
        // and the usage.
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
}

TEST(ShowtoolErrors, EveryCommandHasHelp)
{
    for (const char* command :
         {"build", "bundle", "screensaver", "info", "playlist", "extract", "mesh", "prepare", "render"}) {
        SCOPED_TRACE(command);
        const RunResult run = RunShowtool({command, "--help"});
        EXPECT_EQ(run.status, 0);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the help begins with, for example, "showtool build".
        EXPECT_EQ(run.out.rfind(std::string("showtool ") + command, 0), 0u) << run.out;
        const RunResult help = RunShowtool({"help", command});
        EXPECT_EQ(help.status, 0);
        // "build --help" and "help build" must print the same text, byte for byte.
        EXPECT_EQ(help.out, run.out);
    }
    const RunResult overview = RunShowtool({"--help"});
    EXPECT_EQ(overview.status, 0);
    EXPECT_NE(overview.out.find("showtool extract"), std::string::npos);
    // The same holds for the general help, whichever way it is asked for.
    EXPECT_EQ(RunShowtool({"help"}).out, overview.out);
}

// Each option of the synopsis has a line of its own that says its default
// or that it is required.
TEST(ShowtoolErrors, HelpDescribesEveryOptionWithItsDefault)
{
    for (const char* command : {"build", "bundle", "screensaver", "info", "extract", "prepare"}) {
        SCOPED_TRACE(command);
        const std::string help = RunShowtool({"help", command}).out;
        // The synopsis is the first line of the help; the option descriptions are looked up in the
        // whole text.
        const std::string synopsis = help.substr(0, help.find('\n'));
        size_t start = 0;
        while ((start = synopsis.find(" -", start)) != std::string::npos) {
            // The search starts at the dash, one past the matched space. For " -o out" it stops at
            // the next space and the option is "-o". If the option ends the line, end is npos,
            // substr stops at the end of the string and the next search finds nothing, which ends
            // the loop.
            const size_t end = synopsis.find_first_of(" ]", start + 1);
            const std::string option = synopsis.substr(start + 1, end - start - 1);
            // Continue at the delimiter and not after it: when it is a space, it may be the one in
            // front of the next option.
            start = end;
            // The newline and two spaces tie the match to the start of a description line. The
            // space after the name keeps a short option from matching a longer one that begins
            // with the same letters.
            const size_t line = help.find("\n  " + option + " ");
            // This has to be an ASSERT: with line at npos, the substr below would throw. It leaves
            // the whole test, so the remaining options and commands go unchecked after a failure.
            ASSERT_NE(line, std::string::npos) << option << " is not described:\n" << help;
            // The description runs to the next line that starts with an option, so wrapped lines
            // belong to it. Searching from line + 1 avoids finding the same line again. For the
            // last option find gives npos, and the oversized length is cut at the end of the help.
            const std::string description = help.substr(line, help.find("\n  -", line + 1) - line);
            // "(default" has no closing bracket because the value follows it.
            EXPECT_TRUE(description.find("(required)") != std::string::npos ||
                        description.find("(default") != std::string::npos)
                << description;
        }
    }
}

TEST(ShowtoolErrors, TellsItsVersion)
{
    const RunResult run = RunShowtool({"--version"});
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, so a new release number or a change in the supported versions
    // must be made here too. The same range appears in the --format-version message above, and the
    // cases with version 17 rely on 18 being the lowest.
    EXPECT_EQ(run.out, "showtool 1.0.0 (show payload versions 18 to 21)\n");
}
