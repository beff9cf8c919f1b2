#pragma once

#include "saver/show_fit.h"

#include <cstdint>
#include <ostream>

// A 640 x 480 canvas in the saver window: full screen on two screens, with
// and without stretching, and in the preview pane.
struct FitExample {
    const char* name;
    SaverDisplay display;
    int32_t clientWidth;
    int32_t clientHeight;
    ShowPlacement expected;
};

inline const FitExample kFitExamples[] = {
    {"StretchedOn1024x768FillsTheScreen", {1, false, 1024, 768}, 1024, 768, {0, 0, 1024, 768}},
    {"StretchedOn1280x1024KeepsTheAspectRatio", {1, false, 1280, 1024}, 1280, 1024, {0, 32, 1280, 960}},
    {"UnstretchedOn1024x768IsCentred", {0, false, 1024, 768}, 1024, 768, {192, 144, 640, 480}},
    {"PreviewPaneOf152x112", {1, true, 1024, 768}, 152, 112, {0, 0, 152, 112}},
};

inline std::ostream& operator<<(std::ostream& out, const FitExample& example)
{
    return out << example.name;
}
