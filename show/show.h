#pragma once

#include "show/caption_style.h"
#include "show/morph_step.h"
#include "show/raster.h"

#include <array>
#include <cstdint>
#include <memory>

// The one loaded show: settings, captions, frame picture, image slots, steps.
struct Show {
    static constexpr int32_t kMaxSlots = 251;
    static constexpr int32_t kMaxSteps = 251;
    // Seconds per morph by durationIndex; -2 is a quarter, -1 half a second.
    static constexpr std::array<int32_t, 19> durationTable = {-2, -1, 1,  2,  3,  4,  5,  6,  7, 8,
                                                              9,  10, 15, 20, 25, 30, 40, 50, 60};
    // Frames per second by frameRateIndex.
    static constexpr std::array<int32_t, 6> frameRateTable = {8, 10, 12, 15, 20, 25};

    int32_t frameRateIndex = 0;
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    int32_t loop = 0;
    int32_t pingPong = 0;
    int32_t overlayEveryStep = 0;
    int32_t showCaptionOn = 0;
    CaptionStyle showCaption;
    int32_t framePictureOn = 0;
    std::unique_ptr<Raster> framePicture;
    std::unique_ptr<Raster> frameMask;
    std::array<std::unique_ptr<Raster>, kMaxSlots> images;  // slot 0 is never filled
    int32_t imageCount = 1;                                 // slots in use counting slot 0
    std::array<std::unique_ptr<MorphStep>, kMaxSteps> steps;
    int32_t stepCount = 0;

    // Whether step i exists: 0 <= i < stepCount.
    bool HasStep(int32_t i) const;
    // Whether step i exists and has the pictures it plays: picture A, and
    // picture B for a morph.
    bool StepPlays(int32_t i) const;
    // The step's picture A, or empty. A step that does not exist or a slot
    // outside the image table counts as no image.
    Raster* SourceImage(int32_t step) const;
    // Picture B for a morph, picture A for the other kinds, or empty.
    Raster* TargetImage(int32_t step) const;

private:
    Raster* ImageInSlot(int32_t slot) const;
};
