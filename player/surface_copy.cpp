/*
 * Copies pixels between surfaces and provides the bounds test used by the drawing primitives. Both
 * copies clip to what the two surfaces share and then move whole rows at three bytes per pixel. A
 * surface without its bitmap contains no pixel and takes part in no copy.
 */
#include "player/panel_painting.h"

#include <algorithm>
#include <cstring>

bool SurfaceContains(const OffscreenSurface& surface, int32_t x, int32_t y)
{
    return surface.bits && x >= 0 && y >= 0 && x < surface.width && y < surface.height;
}

void CopySurface(OffscreenSurface& destination, const OffscreenSurface& source)
{
    if (!destination.bits || !source.bits) {
        return;
    }
    // With different sizes only the shared top-left part is copied; the rest of the destination
    // stays as it was.
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(destination.PixelAddress(0, y), source.PixelAddress(0, y), size_t(width) * 3);
    }
}

void CopyRect(OffscreenSurface& destination, int32_t x, int32_t y, int32_t cx, int32_t cy,
              const OffscreenSurface& source, int32_t sx, int32_t sy)
{
    if (!destination.bits || !source.bits) {
        return;
    }
    // Clip in destination coordinates; the source lies shifted by (dx, dy).
    const int64_t dx = int64_t(x) - sx;
    const int64_t dy = int64_t(y) - sy;
    // Copying 20 columns from source column 0 to x -5 gives dx -5: columns 0 to 14 are written,
    // read from source columns 5 to 19.
    const int64_t left = std::max({int64_t(x), int64_t(0), dx});
    const int64_t top = std::max({int64_t(y), int64_t(0), dy});
    const int64_t right = std::min({int64_t(x) + cx, int64_t(destination.width), source.width + dx});
    const int64_t bottom = std::min({int64_t(y) + cy, int64_t(destination.height), source.height + dy});
    // A negative width would turn into a huge size_t in memcpy; an empty height needs no test, as
    // the loop does not run.
    if (left >= right) {
        return;
    }
    for (int64_t row = top; row < bottom; ++row) {
        std::memcpy(destination.PixelAddress(int32_t(left), int32_t(row)),
                    source.PixelAddress(int32_t(left - dx), int32_t(row - dy)), size_t(right - left) * 3);
    }
}
