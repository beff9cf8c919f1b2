/*
 * Reduces the overlay layer to the few rectangles worth blending. The frame picture is scanned
 * once into column spans per band of rows; later calls merge those spans with the caption stamps,
 * band by band, and stack equal neighbouring bands into taller rectangles. Both stages share the
 * same joining step.
 */
#include "playback/layer_regions.h"

#include <algorithm>

namespace {

// Spans closer than this are drawn as one: fewer, larger regions.
constexpr int32_t kSmallestGap = 16;
// Filtering reaches one pixel beyond a pixel; two keep clear of rounding.
constexpr int32_t kMargin = 2;

// Sorts the spans, widens them by `margin` within [0, width) and joins
// those that overlap or lie closer than the smallest gap.
std::vector<LayerSpan> JoinSpans(std::vector<LayerSpan> spans, int32_t margin, int32_t width)
{
    // Widening comes before joining, so the gap is measured between widened spans. With margin 2,
    // spans 10..20 and 30..40 become 8..22 and 28..42; 28 is below 22 + 16, so they join as 8..42.
    for (LayerSpan& span : spans) {
        span.left = std::max(span.left - margin, 0);
        span.right = std::min(span.right + margin, width);
    }
    // Sorted by left edge, a span can only touch the last joined one.
    std::sort(spans.begin(), spans.end(), [](const LayerSpan& a, const LayerSpan& b) { return a.left < b.left; });
    std::vector<LayerSpan> joined;
    for (const LayerSpan& span : spans) {
        // Clamping can leave a span empty or reversed when it lies outside the layer.
        if (span.right <= span.left) {
            continue;
        }
        if (!joined.empty() && span.left < joined.back().right + kSmallestGap) {
            // A span may lie inside the previous one, so the larger right edge is kept.
            joined.back().right = std::max(joined.back().right, span.right);
        } else {
            joined.push_back(span);
        }
    }
    return joined;
}

// Runs of pixels with non-zero alpha in layer row y (counted from the top).
void AppendRowRuns(const OverlaySurface& frame, int32_t y, std::vector<LayerSpan>& runs)
{
    const uint8_t* row = frame.pixels.get() + size_t(frame.height - y - 1) * frame.stride;
    int32_t x = 0;
    while (x < frame.width) {
        while (x < frame.width && row[4 * x + 3] == 0) {
            ++x;
        }
        const int32_t left = x;
        while (x < frame.width && row[4 * x + 3] != 0) {
            ++x;
        }
        if (x > left) {
            runs.push_back({left, x});
        }
    }
}

}  // namespace

FrameBands FindFrameBands(const OverlaySurface& frame)
{
    FrameBands found;
    found.width = frame.width;
    found.height = frame.height;
    std::vector<std::vector<LayerSpan>> rows(size_t(std::max(frame.height, 0)));
    for (int32_t y = 0; y < frame.height; ++y) {
        AppendRowRuns(frame, y, rows[size_t(y)]);
    }
    for (int32_t top = 0; top < frame.height; top += FrameBands::kBandRows) {
        std::vector<LayerSpan> spans;
        // The vertical margin is taken here: the band of rows 16..31 also reads rows 14, 15, 32
        // and 33.
        const int32_t last = std::min(top + FrameBands::kBandRows + kMargin, frame.height);
        for (int32_t y = std::max(top - kMargin, 0); y < last; ++y) {
            spans.insert(spans.end(), rows[size_t(y)].begin(), rows[size_t(y)].end());
        }
        // Margin 0, because LayerRegions widens the columns; widening here too would count it
        // twice.
        found.bands.push_back(JoinSpans(std::move(spans), 0, frame.width));
    }
    return found;
}

std::vector<RECT> LayerRegions(const OverlaySurface& layer, const FrameBands* frame, const std::vector<RECT>& stamps)
{
    const RECT whole{0, 0, layer.width, layer.height};
    const RECT& clip = layer.clip;
    if (clip.left > 0 || clip.top > 0 || clip.right < layer.width || clip.bottom < layer.height) {
        return {whole};
    }
    std::vector<RECT> regions;
    std::vector<LayerSpan> previous;
    size_t previousFirst = 0;
    for (int32_t top = 0; top < layer.height; top += FrameBands::kBandRows) {
        const int32_t bottom = std::min(top + FrameBands::kBandRows, layer.height);
        std::vector<LayerSpan> spans;
        if (frame != nullptr) {
            // The bands must come from a frame picture of this layer's height, or the index would
            // not match.
            const std::vector<LayerSpan>& band = frame->bands[size_t(top / FrameBands::kBandRows)];
            spans.assign(band.begin(), band.end());
        }
        for (const RECT& stamp : stamps) {
            // A stamp ending at row 16 still counts for the band starting there, since 16 is above
            // 16 - 2.
            if (stamp.top < bottom + kMargin && stamp.bottom > top - kMargin && stamp.right > stamp.left) {
                spans.push_back({stamp.left, stamp.right});
            }
        }
        spans = JoinSpans(std::move(spans), kMargin, layer.width);
        // A band like the one above extends its regions downward.
        if (!regions.empty() && !previous.empty() && spans == previous && regions.back().bottom == top) {
            // A band with several spans owns several regions, and all of them grow together.
            for (size_t i = previousFirst; i < regions.size(); ++i) {
                regions[i].bottom = bottom;
            }
            // previous and previousFirst stay as they are, so a third equal band can extend the
            // same regions.
            continue;
        }
        previousFirst = regions.size();
        for (const LayerSpan& span : spans) {
            regions.push_back(RECT{span.left, top, span.right, bottom});
        }
        previous = std::move(spans);
    }
    return regions;
}
