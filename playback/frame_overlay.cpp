#include "playback/frame_overlay.h"

#include "playback/overlay_rules.h"

#include <cstring>

namespace {

// Nearest-neighbour scaling of source over the whole target: source rows and
// columns follow running sums of the size ratios. Target pixels whose source
// falls outside the source are left alone.
template <typename WritePixel>
void ScaleOnto(const Raster& source, OverlaySurface& target, WritePixel write)
{
    if (target.width <= 0 || target.height <= 0) {
        return;
    }
    const double rowStep = double(source.height) / target.height;
    const double columnStep = double(source.width) / target.width;
    double rowSum = 0;
    for (int32_t i = 0; i < target.height; ++i, rowSum += rowStep) {
        const int32_t row = int32_t(rowSum);
        if (row >= source.height) {
            continue;
        }
        uint8_t* out = target.pixels.get() + size_t(target.height - i - 1) * target.stride;
        double columnSum = 0;
        for (int32_t j = 0; j < target.width; ++j, columnSum += columnStep) {
            const int32_t column = int32_t(columnSum);
            if (column < source.width) {
                write(out + size_t(j) * 4, source.PixelAddress(column, row));
            }
        }
    }
}

}  // namespace

void RebuildFrameOverlay(OverlayLayer& layer, const Show& show)
{
    if (!FramePictureComplete(show)) {
        layer.frameOverlay.reset();
        layer.frameBands = {};
        return;
    }
    if (!layer.overlaysEnabled) {
        return;
    }
    const OverlaySurface& surface = *layer.overlaySurface;
    if (!layer.frameOverlay || layer.frameOverlay->width != surface.width ||
        layer.frameOverlay->height != surface.height) {
        layer.frameOverlay = std::make_unique<OverlaySurface>(surface.width, surface.height);
        // A new surface starts transparent, so pixels no source reaches are defined.
        std::memset(layer.frameOverlay->pixels.get(), 0, size_t(surface.height + 1) * size_t(surface.stride));
    }
    ScaleOnto(*show.framePicture, *layer.frameOverlay, [](uint8_t* out, const uint8_t* bgr) {
        out[0] = bgr[2];
        out[1] = bgr[1];
        out[2] = bgr[0];
        out[3] = 0;
    });
    ScaleOnto(*show.frameMask, *layer.frameOverlay,
              [](uint8_t* out, const uint8_t* bgr) { out[3] = uint8_t(255 - (bgr[0] + bgr[1] + bgr[2]) / 3); });
    layer.frameBands = FindFrameBands(*layer.frameOverlay);
}
