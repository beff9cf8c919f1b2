#pragma once

#include "show/surfaces/offscreen_surface.h"

#include <cstdint>
#include <memory>

// Per-caption state of the caption layer; one slot per caption.
struct CaptionSlot {
    // The caption's text rendered white on black, or empty.
    std::unique_ptr<OffscreenSurface> textBitmap;
    int32_t x = 0;  // layer position of the text's top-left corner at progress 0
    int32_t y = 0;
    int32_t textLeft = 0;  // the bitmap's top-left corner inside the whole text
    int32_t textTop = 0;
    int32_t opacity = 0;  // percent: 100 - the caption's transparency
    double dx = 0;        // pixels moved per playlist entry
    double dy = 0;
    double fadeStep = 0;  // percent of opacity lost per unit of the fade index
};

// A 32-bit red-green-blue-alpha layer without a device context, laid over
// the animation. Rows are bottom-up; one spare row follows the top row.
class OverlaySurface {
public:
    static constexpr int kCaptionSlots = 3;

    // Pixel contents are undefined until the caption layer clears or draws them.
    OverlaySurface(int32_t w, int32_t h);
    virtual ~OverlaySurface();
    OverlaySurface(const OverlaySurface&) = delete;
    OverlaySurface& operator=(const OverlaySurface&) = delete;

    // New size with a new, uncleared buffer; the caption slots stay.
    // Negative sizes count as 0.
    void SetSize(int32_t w, int32_t h);

    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    std::unique_ptr<uint8_t[]> pixels;
    // Left, top, right, bottom of the part the per-frame work touches.
    RECT clip{};
    CaptionSlot slots[kCaptionSlots];
};
