#pragma once

#include "framework/dc.h"
#include "playback/layer_regions.h"
#include "playback/model/playlist_position.h"
#include "show/show.h"
#include "show/surfaces/overlay_surface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The overlay layer of the program and its flags, shared by both presenters.
struct OverlayLayer {
    OverlaySurface* overlaySurface = nullptr;      // the program's layer, owned by the application
    std::unique_ptr<OverlaySurface> frameOverlay;  // frame picture with its mask at the layer's size
    bool overlayDirty = false;
    bool overlaysEnabled = false;
    int32_t captionCanvasHeight = 0;  // the height caption fonts are sized for; 0: the show's
                                      // canvas (the screen saver's is the height it shows it at)
    CDC* measureDC = nullptr;         // measures caption text (backBuffer's or measureSurface's context);
                                      // without it no caption is composed
    FrameBands frameBands;            // where frameOverlay is not transparent
    std::vector<RECT> stamps;         // what the captions were stamped into at the last update
    std::vector<RECT> regions;        // outside these the layer was transparent at the last update
    uint32_t compositions = 0;        // counts compositions: a new count means the whole layer may
                                      // have changed
    // The last update's composition and whether it laid the frame picture:
    // within the same, only what that update stamped differs from a layer
    // just reset.
    std::optional<std::pair<uint32_t, bool>> lastUpdate;
};

// Decides whether anything is laid over the step, sizes the layer to the view
// (capped at the texture edge), rebuilds the frame picture when the layer is
// dirty and renders the step's captions. Answers whether overlays apply.
bool ComposeOverlays(OverlayLayer& layer, const Show& show, const PlaylistPosition& position, int32_t step,
                     int32_t width, int32_t height, int32_t textureEdge);

// Rebuilds the layer for the current playlist entry: the frame picture, then
// each caption at its position and opacity.
void UpdateOverlays(OverlayLayer& layer, const Show& show, const PlaylistPosition& position, int32_t step);

// Blends the layer into a 24-bit blue-green-red bitmap with bottom-up rows at its top-left corner.
void BlendOverlaysInto(const OverlaySurface& layer, uint8_t* bits, int32_t width, int32_t height, int32_t stride);
// The same for the parts of the layer inside the regions (disjoint
// rectangles), outside which it is transparent.
void BlendOverlayRegions(const OverlaySurface& layer, const std::vector<RECT>& regions, uint8_t* bits, int32_t width,
                         int32_t height, int32_t stride);
