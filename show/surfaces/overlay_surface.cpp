/*
 * Sizes and frees the layer's pixel buffer; construction and later resizing share one path.
 */
#include "show/surfaces/overlay_surface.h"

OverlaySurface::OverlaySurface(int32_t w, int32_t h)
{
    SetSize(w, h);
}

OverlaySurface::~OverlaySurface()
{
    pixels.reset();
    for (CaptionSlot& slot : slots) {
        slot.textBitmap.reset();
    }
}

void OverlaySurface::SetSize(int32_t w, int32_t h)
{
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    stride = width * 4;
    // Freed first, so the old and new buffers never coexist.
    pixels.reset();
    pixels.reset(new uint8_t[size_t(height + 1) * size_t(stride)]);
}
