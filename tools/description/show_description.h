#pragma once

#include "show/panel_style.h"
#include "show/show.h"
#include "tools/common/json_fields.h"
#include "tools/description/show_terms.h"
#include "tools/photos/photo_io.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the seconds of a description measure: the nominal time, frames at
// the show's frame rate, or the time the programs take to play them, one
// frame per 32 ms tick.
enum class TimeBase { Nominal, Played };

// The seconds a step's description asks for: its morph and its pauses
// before, in the middle and after.
struct StepSeconds {
    double duration = kDefaultDurationSeconds;
    std::array<double, 3> pauses{};
};

// A show as its JSON description gives it (docs/show-format.md): the show
// itself, the panel style when the description has one, the format version
// to write, the seconds each step asks for and the photo files read.
struct ShowDescription {
    int32_t version = 21;
    Show show;
    std::unique_ptr<PanelStyle> panel;  // empty: the payload has no panel record
    std::vector<StepSeconds> askedSeconds;
    std::vector<std::string> photoFiles;  // as named from the working folder
    std::vector<int32_t> suggestedSteps;  // the steps that say "points": "suggest", in order
};

// The pause lengths a description may give, in seconds.
inline constexpr int32_t kLongestPauseSeconds = 3600;

// Reads a description and the photos it names (relative to its folder).
// A step with "points": "suggest" is read without key points and listed in
// suggestedSteps (tools/suggested_steps.h fills them).
// With TimeBase::Played, durations and pauses may be any number of seconds
// (up to kLongestPauseSeconds); the step's durationIndex and pause codes are
// then left for ChoosePlayedTimes. The photos of the image table are shrunk
// as they are read so that neither side exceeds maxPhotoSide
// (ShrinkToMaxSide); crops and key points, fractions of the picture, keep
// their places. Throws ToolError "PATH: where: what is wrong".
std::unique_ptr<ShowDescription> ReadShowDescription(const std::string& path, TimeBase timeBase = TimeBase::Nominal,
                                                     int32_t maxPhotoSide = kLargestPhotoSide);

// Reads the photo at a path, as ReadPhoto does. Throws ToolError.
using PhotoLoader = std::function<std::unique_ptr<Raster>(const std::string& path)>;

// The same for a description already parsed, as if read from `path`, its
// photos read by `loadPhoto`.
std::unique_ptr<ShowDescription> ReadShowDescription(const Json& top, const std::string& path,
                                                     const PhotoLoader& loadPhoto,
                                                     TimeBase timeBase = TimeBase::Nominal,
                                                     int32_t maxPhotoSide = kLargestPhotoSide);
