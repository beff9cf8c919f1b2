#pragma once

#include "show/caption_style.h"
#include "show/step_records.h"

#include <cstdint>

// What a step does, as stored in MorphStep::kind.
namespace step_kind {
inline constexpr int32_t kMorph = 0;    // morphs picture A into picture B
inline constexpr int32_t kWarp = 1;     // warps picture A from pointsA to pointsB
inline constexpr int32_t kPanZoom = 2;  // pans and zooms over picture A
}  // namespace step_kind

// One step of a show.
struct MorphStep {
    static constexpr int32_t kMaxPoints = 1000;
    static constexpr int32_t kMaxTriangles = 999;

    int32_t kind = step_kind::kMorph;
    int32_t imageA = 0;  // image slot; 0 = none
    int32_t imageB = 0;  // image slot; 0 = none; kind 0 only
    CropRect cropA;
    CropRect cropB;
    ImageAdjustments adjustA;
    ImageAdjustments adjustB;
    int32_t pointCount = 0;
    KeyPoint pointsA[kMaxPoints];
    KeyPoint pointsB[kMaxPoints];
    int32_t durationIndex = 1;
    int32_t pauseBefore = 0;  // pause codes: 0 none, 1 half a second, n >= 2: n - 1 seconds
    int32_t pauseMiddle = 0;
    int32_t pauseAfter = 0;
    int32_t roundTrip = 0;
    int32_t fadeMargin = 0;
    int32_t captionsOn = 0;
    int32_t secondCaptionOn = 0;
    CaptionStyle captionA;
    CaptionStyle captionB;

    // The triangle mesh over the key points, built once at run time.
    bool meshBuilt = false;
    int32_t triangles[kMaxPoints][3] = {};
    int32_t triangleCount = 0;
    int32_t front[kMaxPoints] = {};  // advancing front, used only while building
    int32_t frontCount = 0;
};
