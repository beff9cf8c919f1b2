#pragma once

#include <array>
#include <cstdint>
#include <string>

// How a show description names the values of the show: step kinds, lengths
// in seconds, frames per second, and the defaults of fields left out.

inline constexpr std::array<const char*, 3> kStepKindNames = {"morph", "warp", "panZoom"};

// How a picture of the image table meets the canvas: stretched to it, or cut
// to its aspect (docs/show-format.md).
inline constexpr std::array<const char*, 2> kPictureFitNames = {"fill", "cover"};

// The step kind of a name, or -1.
int32_t StepKindFromName(const std::string& name);

// durationIndex of a morph length in seconds (0.25, 0.5, 1, ...), or -1.
int32_t DurationIndexOfSeconds(double seconds);
double SecondsOfDurationIndex(int32_t index);

// Pause code of a pause length in seconds: 0, 0.5 or whole seconds up to
// kLongestPauseSeconds; -1 for any other length.
int32_t PauseCodeOfSeconds(double seconds);
double SecondsOfPauseCode(int32_t code);

// frameRateIndex of a number of frames per second, or -1.
int32_t FrameRateIndexOf(int32_t framesPerSecond);

// A colour (0x00BBGGRR) as a description writes it: "#RRGGBB".
std::string ColourText(uint32_t colour);

inline constexpr int32_t kDefaultCanvasWidth = 640;
inline constexpr int32_t kDefaultCanvasHeight = 480;
inline constexpr int32_t kDefaultFramesPerSecond = 25;
inline constexpr double kDefaultDurationSeconds = 0.5;
inline constexpr const char* kDefaultFontFace = "DejaVu Sans";
inline constexpr int32_t kDefaultFontHeight = -24;
inline constexpr int32_t kDefaultFontWeight = 400;
inline constexpr uint32_t kDefaultCaptionColour = 0x00FFFFFF;
inline constexpr int32_t kDefaultCaptionPosX = 50;
inline constexpr int32_t kDefaultCaptionPosY = 90;
inline constexpr int32_t kDefaultAdjustLevel = 5;

// The ranges of fields: a caption's transparency and position in percent,
// its motion, a font's weight, a picture's rotation in degrees and its
// adjustment levels.
inline constexpr int32_t kLargestPercent = 100;
inline constexpr int32_t kLargestMotion = 4;
inline constexpr int32_t kLargestFontWeight = 1000;
inline constexpr int32_t kLargestRotation = 360;
inline constexpr int32_t kLargestAdjustLevel = 10;
inline constexpr uint32_t kDefaultPanelTopColour = 0x00505050;
inline constexpr uint32_t kDefaultPanelBottomColour = 0x00202020;
inline constexpr uint32_t kDefaultPanelTextColour = 0x00FFFFFF;
inline constexpr uint32_t kDefaultPanelHighlightColour = 0x0040D0FF;
inline constexpr uint32_t kDefaultButtonColour = 0x00707070;
inline constexpr uint32_t kDefaultKnobColour = 0x00C0C0C0;
