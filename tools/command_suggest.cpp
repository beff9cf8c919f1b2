// showtool suggest: key-point pairs for two photos.
#include "morph/crop_to_rect.h"
#include "tools/commands.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_error.h"
#include "tools/photos/photo_io.h"
#include "tools/suggest/point_suggestion.h"
#include "tools/suggest/suggestion_json.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

const char kSuggestUsage[] =
    "showtool suggest A B [--crop-a L,T,W,H] [--crop-b L,T,W,H]\n"
    "    Suggests key-point pairs for a morph of photo A into photo B (PNG or\n"
    "    JPEG, at most 67108864 pixels each, such as 8192 x 8192) and prints them\n"
    "    as JSON:\n"
    "      {\"method\": \"faces\" | \"features\" | \"none\", \"points\": [{\"a\": [x, y], \"b\": [x, y]}, ...]}\n"
    "    the points in a step's own form, fractions of each picture after its\n"
    "    crop, ready to paste into the step. \"faces\": both photos show a face\n"
    "    and the pairs are its landmarks (dlib); \"features\": features matched\n"
    "    between photos of one scene (OpenCV), 12 to 40 well-spread pairs;\n"
    "    \"none\": nothing matched, no pairs (the step cross-fades). Pairs are\n"
    "    left out until the mesh the programs build from them has no flipped\n"
    "    triangle and no crossing edge, in A, in B and midway.\n"
    "\n"
    "  --crop-a L,T,W,H   the step's cropA: left, top, width and height as\n"
    "                     fractions 0..1 of photo A (default the whole photo)\n"
    "  --crop-b L,T,W,H   the step's cropB, of photo B\n";

namespace {

// The most pixels suggest reads from a photo, such as 8192 x 8192: its
// matching works on copies of at most 1000 pixels a side, and it holds both
// photos and a copy of one.
constexpr int64_t kMostSuggestPixels = int64_t{1} << 26;

CropRect ParseCrop(const std::string& option, const std::string& value)
{
    double numbers[4] = {};
    std::istringstream text(value);
    bool valid = true;
    for (int32_t i = 0; i < 4 && valid; ++i) {
        std::string part;
        // The first three parts end at a comma and the fourth runs to the end of the line. A fifth
        // number therefore stays in the fourth part, where strtod stops at the comma and the value
        // is refused.
        valid = static_cast<bool>(std::getline(text, part, i < 3 ? ',' : '\n'));
        char* end = nullptr;
        // An empty or absent part becomes -1, which fails the range test below.
        numbers[i] = valid && !part.empty() ? std::strtod(part.c_str(), &end) : -1;
        // The number must use up its whole part, and NaN is refused because it fails both
        // comparisons.
        valid = valid && end != nullptr && *end == '\0' && numbers[i] >= 0 && numbers[i] <= 1;
    }
    // A little slack for fractions rounded in decimal: 0.3333334 + 0.6666667 is 1.0000001 and
    // passes, while 1.001 does not.
    constexpr double kEdge = 1 + 1e-6;
    // The end of the text is reached only if the fourth part was the last thing in it, so a line
    // break after the numbers is refused.
    if (!valid || !text.eof() || numbers[2] <= 0 || numbers[3] <= 0 || numbers[0] + numbers[2] > kEdge ||
        numbers[1] + numbers[3] > kEdge) {
        throw UsageError(option +
                         " must be L,T,W,H, four fractions 0..1 of a rectangle inside the photo with a width "
                         "and height above 0, not \"" +
                         value + "\"");
    }
    return {static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]),
            static_cast<float>(numbers[3])};
}

CropRect CropOption(const CommandLine& line, const std::string& option)
{
    return line.Has(option) ? ParseCrop(option, line.Value(option)) : CropRect{};
}

std::unique_ptr<Raster> CroppedPhoto(const std::string& path, const CropRect& crop)
{
    auto photo = ReadPhoto(path, kMostSuggestPixels);
    CropToRect(*photo, crop);
    return photo;
}

}  // namespace

int RunSuggest(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"--crop-a", "--crop-b"}, {}, 2, {});
    const CropRect cropA = CropOption(line, "--crop-a");
    const CropRect cropB = CropOption(line, "--crop-b");
    const auto a = CroppedPhoto(line.positional[0], cropA);
    const auto b = CroppedPhoto(line.positional[1], cropB);
    std::fputs((SuggestionJson(SuggestPoints(*a, *b)).dump() + "\n").c_str(), stdout);
    return 0;
}
