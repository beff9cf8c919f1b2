/*
 * Fits a stored frame position and size into the work area, applying the same rule to the
 * horizontal and the vertical axis.
 */
#include "player/frame_placement.h"

#include <algorithm>

namespace {

struct Span {
    int32_t start;
    int32_t length;
};

// One axis of the placement; wide arithmetic, as a stored corner may be any number.
Span FitSpan(int32_t start, int32_t length, int32_t decoration, int32_t minimum, int32_t areaStart, int32_t areaEnd)
{
    const int64_t room = int64_t(areaEnd) - areaStart - decoration;
    const int64_t fitted = std::max<int64_t>(std::min<int64_t>(length, room), minimum);
    const int64_t latest = int64_t(areaEnd) - fitted - decoration;
    // Start 1800, length 800 and decoration 16 in an area from 0 to 1920 give a latest start of
    // 1104, which is used. When even the minimum does not fit, areaStart wins and the far end
    // sticks out.
    const int64_t placed = std::max<int64_t>(areaStart, std::min<int64_t>(start, latest));
    return Span{int32_t(placed), int32_t(fitted)};
}

}  // namespace

FramePlacement PlaceFrame(int32_t left, int32_t top, FrameSize size, SIZE decoration, const RECT& workArea)
{
    const Span x = FitSpan(left, size.cx, decoration.cx, kMinimumFrameWidth, workArea.left, workArea.right);
    const Span y = FitSpan(top, size.cy, decoration.cy, kMinimumFrameHeight, workArea.top, workArea.bottom);
    return FramePlacement{x.start, y.start, FrameSize{x.length, y.length}};
}
