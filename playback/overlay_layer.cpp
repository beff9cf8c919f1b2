#include "playback/overlay_layer.h"

#include "playback/caption_composer.h"
#include "playback/caption_progress.h"
#include "playback/caption_stamp.h"
#include "playback/frame_overlay.h"
#include "playback/layer_geometry.h"
#include "playback/overlay_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whether the layer is reset to the frame picture, which needs one at the
// layer's size.
bool LaysFramePicture(const OverlayLayer& layer)
{
    const OverlaySurface& surface = *layer.overlaySurface;
    const OverlaySurface* frame = layer.frameOverlay.get();
    return layer.overlaysEnabled && frame && frame->width == surface.width && frame->height == surface.height;
}

// Restores a rectangle of the layer to the frame picture, or to transparent
// black.
void RestoreRect(OverlaySurface& surface, const OverlaySurface* frame, bool copyFrame, const CRect& rect)
{
    if (rect.IsRectEmpty()) {
        return;
    }
    const size_t offset = size_t(rect.left) * 4;
    const size_t bytes = size_t(rect.Width()) * 4;
    for (int32_t row = rect.top; row < rect.bottom; ++row) {
        const size_t start = size_t(surface.height - row - 1) * surface.stride + offset;
        if (copyFrame) {
            std::memcpy(surface.pixels.get() + start, frame->pixels.get() + start, bytes);
        } else {
            std::memset(surface.pixels.get() + start, 0, bytes);
        }
    }
}

// Resets the layer inside its clip rectangle to the frame picture, or to
// transparent black when there is none at the layer's size: all of it after
// a new composition, else only what the last update stamped.
void ResetLayer(OverlayLayer& layer)
{
    OverlaySurface& surface = *layer.overlaySurface;
    const OverlaySurface* frame = layer.frameOverlay.get();
    const bool copyFrame = LaysFramePicture(layer);
    const CRect clip = ClipInsideLayer(surface);
    const std::pair<uint32_t, bool> update{layer.compositions, copyFrame};
    if (layer.lastUpdate == update) {
        for (const RECT& stamp : layer.stamps) {
            RestoreRect(surface, frame, copyFrame, clip.Intersection(stamp));
        }
    } else {
        RestoreRect(surface, frame, copyFrame, clip);
    }
    layer.lastUpdate = update;
}

// Stamps each caption slot with a text bitmap at the entry's position and
// opacity, in slot order, when captions apply to the step.
void StampCaptions(OverlayLayer& layer, const Show& show, const PlaylistPosition& position, int32_t step)
{
    if (!CaptionsApply(show, step, layer.overlaysEnabled)) {
        return;
    }
    const MorphStep* record = StepAt(show, step);
    const bool secondCaptionOn = record && record->secondCaptionOn;
    OverlaySurface& surface = *layer.overlaySurface;
    for (int slotIndex = 0; slotIndex < OverlaySurface::kCaptionSlots; ++slotIndex) {
        const CaptionSlot& slot = surface.slots[slotIndex];
        const CaptionStyle* caption = SlotCaption(show, step, slotIndex);
        if (!slot.textBitmap || !caption) {
            continue;
        }
        const CaptionProgress progress = CaptionProgressAt(slotIndex, secondCaptionOn, position, step);
        // captionB arrives: it sits its travel away from its place and comes back to it.
        const double direction = slotIndex == kCaptionBSlot ? -1 : 1;
        const int32_t x =
            LayerCoordinate(double(slot.x) + slot.textLeft + direction * std::trunc(progress.entries * slot.dx));
        const int32_t y =
            LayerCoordinate(double(slot.y) + slot.textTop + direction * std::trunc(progress.entries * slot.dy));
        const double opacity = slot.opacity - std::trunc(progress.fade * slot.fadeStep);
        layer.stamps.push_back(
            StampCaption(surface, *slot.textBitmap, x, y, int32_t(std::clamp(opacity, 0.0, 100.0)), caption->colour));
    }
}

}  // namespace

bool ComposeOverlays(OverlayLayer& layer, const Show& show, const PlaylistPosition& position, int32_t step,
                     int32_t width, int32_t height, int32_t textureEdge)
{
    if (!OverlaysApply(show, step, layer.overlaysEnabled)) {
        layer.overlayDirty = false;
        return false;
    }
    OverlaySurface& surface = *layer.overlaySurface;
    const int32_t w = std::max(std::min(width, textureEdge), 0);
    const int32_t h = std::max(std::min(height, textureEdge), 0);
    if (surface.width != w || surface.height != h) {
        surface.SetSize(w, h);
        layer.overlayDirty = true;
    }
    if (layer.overlayDirty) {
        std::memset(surface.pixels.get(), 0, size_t(h) * size_t(surface.stride));
        surface.clip = RECT{0, 0, w, h};
        RebuildFrameOverlay(layer, show);
        layer.overlayDirty = false;
    }
    if (CaptionsApply(show, step, layer.overlaysEnabled)) {
        ComposeCaptions(layer, show, position, step);
    }
    ++layer.compositions;
    return true;
}

void UpdateOverlays(OverlayLayer& layer, const Show& show, const PlaylistPosition& position, int32_t step)
{
    ResetLayer(layer);
    layer.stamps.clear();
    StampCaptions(layer, show, position, step);
    const FrameBands& bands = layer.frameBands;
    const OverlaySurface& surface = *layer.overlaySurface;
    if (!LaysFramePicture(layer)) {
        layer.regions = LayerRegions(surface, nullptr, layer.stamps);
    } else if (bands.width == surface.width && bands.height == surface.height) {
        layer.regions = LayerRegions(surface, &bands, layer.stamps);
    } else {
        // A frame picture whose bands were not found: all of it counts.
        layer.regions = {RECT{0, 0, surface.width, surface.height}};
    }
}
