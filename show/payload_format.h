#pragma once

#include "show/caption_style.h"

#include <cstddef>
#include <cstdint>

// The show payload format, shared by its reader and its writer.
namespace payload_format {

// The header text, compared with its terminating zero byte.
inline constexpr char kMagic[] = "Quelvaris File Format";
inline constexpr int kMagicSize = 22;
inline constexpr int kHeaderSize = 30;  // the header text and 8 bytes never examined
inline constexpr int32_t kOldestVersion = 18;
// From this version on a key point is stored in 12 bytes instead of 24.
inline constexpr int32_t kCompactKeyPointVersion = 21;
inline constexpr int32_t kCurrentVersion = 21;
inline constexpr int kImageNameSize = 260;
inline constexpr int kOldKeyPointSize = 24;
// The largest canvas side a show may have.
inline constexpr int32_t kLargestCanvasSide = 10000;

// The ten settings after the version number. Fields without a name are
// stored and never used.
struct SettingsRecord {
    int32_t unused0 = 0;
    int32_t pingPong = 0;
    int32_t loop = 0;
    int32_t unused3 = 0;
    int32_t frameRateIndex = 0;
    int32_t unused5 = 0;
    int32_t unused6 = 0;
    int32_t overlayEveryStep = 0;
    int32_t unused8 = 0;
    int32_t unused9 = 0;
};
static_assert(sizeof(SettingsRecord) == 40 && offsetof(SettingsRecord, frameRateIndex) == 16 &&
                  offsetof(SettingsRecord, overlayEveryStep) == 28,
              "the settings keep their stored layout");

// A caption as stored: the style's fields in order, then 8 bytes never used.
struct CaptionRecord {
    CaptionStyle style;
    uint8_t unused[8] = {};
};
static_assert(offsetof(CaptionStyle, font) == 8 && offsetof(CaptionStyle, text) == 68 &&
                  offsetof(CaptionStyle, posX) == 568 && offsetof(CaptionStyle, fade) == 580,
              "a caption keeps its stored layout");
inline constexpr int kCaptionSize = sizeof(CaptionRecord);
static_assert(kCaptionSize == 592, "a caption is stored in 592 bytes");

// The player's panel colours at the payload's end, before the panel image:
// 5 reserved numbers, then 15 fields. Fields without a name are stored and
// never used.
struct PanelStyleRecord {
    int32_t reserved[5] = {};
    int32_t panelImageStretch = 0;
    int32_t unused1 = 0;
    int32_t panelImageStrength = 0;
    int32_t buttonTransparency = 0;
    int32_t panelTopColour = 0;
    int32_t panelBottomColour = 0;
    int32_t unused6 = 0;
    int32_t panelTextColour = 0;
    int32_t panelHighlightColour = 0;
    int32_t buttonColour = 0;
    int32_t unused10 = 0;
    int32_t labelColour = 0;
    int32_t unused12 = 0;
    int32_t unused13 = 0;
    int32_t knobColour = 0;
};
static_assert(sizeof(PanelStyleRecord) == 80 && offsetof(PanelStyleRecord, panelImageStretch) == 20 &&
                  offsetof(PanelStyleRecord, labelColour) == 64 && offsetof(PanelStyleRecord, knobColour) == 76,
              "the panel colours keep their stored layout");

// Where the original platform's programs end and their payloads begin.
inline constexpr int64_t kOriginalPlayerOffset = 0x45000;
inline constexpr int64_t kOriginalSaverOffset = 0x36000;

}  // namespace payload_format
