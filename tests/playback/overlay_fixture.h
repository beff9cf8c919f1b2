#pragma once

#include "playback/caption_text.h"
#include "playback/overlay_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace overlay_test {

// The host's playlist position, set directly by each test.
struct FakePosition : PlaylistPosition {
    int32_t stepEntries = 0;  // entries of the step
    int32_t before = 0;       // of those, entries before the current one
    int32_t entries = 0;      // the whole playlist
    int32_t current = 0;

    int32_t CountStepEntries(int32_t) const override { return stepEntries; }
    int32_t CountStepEntriesBefore(int32_t) const override { return before; }
    int32_t EntryCount() const override { return entries; }
    int32_t CurrentEntry() const override { return current; }
};

inline CaptionStyle Caption(const char* text, int32_t fontHeight = -24)
{
    CaptionStyle caption;
    std::snprintf(caption.text, sizeof caption.text, "%s", text);
    caption.font.lfHeight = fontHeight;
    caption.font.lfWeight = 400;
    std::strcpy(caption.font.lfFaceName, "DejaVu Sans");
    caption.colour = RGB(10, 20, 30);
    return caption;
}

// A show composed at 800 by 600 with one step and no captions.
inline std::unique_ptr<Show> OneStepShow()
{
    auto show = std::make_unique<Show>();
    show->canvasWidth = 800;
    show->canvasHeight = 600;
    show->stepCount = 1;
    show->steps[0] = std::make_unique<MorphStep>();
    return show;
}

// The program's layer with overlays enabled and a context to measure text on.
struct LayerFixture {
    LayerFixture()
    {
        layer.overlaySurface = &surface;
        layer.overlaysEnabled = true;
        layer.measureDC = measureSurface.dc.get();
    }
    OverlaySurface surface{10, 10};
    OffscreenSurface measureSurface{400, 400};
    OverlayLayer layer;
};

// Extent of a text as the layer measures it, at a font height already scaled.
inline SIZE MeasuredText(const char* text, int32_t scaledHeight, bool italic = false)
{
    OffscreenSurface surface(10, 10);
    LOGFONTA font = Caption(text, scaledHeight).font;
    font.lfItalic = italic;
    RECT rect;
    DrawCaptionText(false, *surface.dc, 0, 0, 0, text, font, rect);
    return SIZE{rect.right, rect.bottom};
}

// Layer pixel (x, y) counted from the top: red, green, blue, alpha.
inline uint8_t* LayerPixel(const OverlaySurface& surface, int32_t x, int32_t y)
{
    return surface.pixels.get() + size_t(surface.height - y - 1) * surface.stride + size_t(x) * 4;
}

// Bounding box of the layer pixels with non-zero alpha, and the largest alpha.
struct StampedBox {
    RECT box{};
    int alpha = 0;
    bool operator==(const StampedBox&) const = default;
};

inline StampedBox FindStamped(const OverlaySurface& surface)
{
    StampedBox found{{surface.width, surface.height, 0, 0}, 0};
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            const int alpha = LayerPixel(surface, x, y)[3];
            if (alpha == 0) {
                continue;
            }
            found.box = {std::min<LONG>(found.box.left, x), std::min<LONG>(found.box.top, y),
                         std::max<LONG>(found.box.right, x + 1), std::max<LONG>(found.box.bottom, y + 1)};
            found.alpha = std::max(found.alpha, alpha);
        }
    }
    if (found.alpha == 0) {
        found.box = {};
    }
    return found;
}

// Replaces each composed text with full coverage, so a stamp shows as a
// solid box of the text's measured size.
inline void MakeTextsSolid(OverlaySurface& surface)
{
    for (CaptionSlot& slot : surface.slots) {
        if (slot.textBitmap) {
            slot.textBitmap->Fill(0xFFFFFF);
        }
    }
}

// The box a solid text of the given size leaves at (x, y), cut to the layer;
// empty when nothing of it lies on the layer.
inline StampedBox ExpectedBox(const OverlaySurface& surface, int32_t x, int32_t y, SIZE text, int opacityPercent)
{
    RECT box{std::max(x, 0), std::max(y, 0), std::min(x + text.cx, surface.width),
             std::min(y + text.cy, surface.height)};
    const int alpha = opacityPercent * 255 / 100;
    if (box.right <= box.left || box.bottom <= box.top || alpha == 0) {
        return {};
    }
    return {box, alpha};
}

inline std::ostream& operator<<(std::ostream& out, const StampedBox& s)
{
    return out << s.box << " alpha " << s.alpha;
}

}  // namespace overlay_test
