#pragma once

#include "morph/step_preparation.h"
#include "playback/model/playback_model.h"
#include "playback/overlay_layer.h"
#include "playback/playback_context.h"
#include "show/show.h"
#include "show/surfaces/offscreen_surface.h"
#include "show/surfaces/overlay_surface.h"

// The objects that play a show, owned together and wired into one context:
// the frame rasters, the overlay layer on its surface, a surface that
// measures caption text, and the playback model.
struct PlaybackBundle {
    // `useHardwareAcceleration` is the program's setting, which the host
    // clears when OpenGL on a window cannot be set up.
    PlaybackBundle(Show& show, bool& useHardwareAcceleration);
    // With a setting of its own, off.
    explicit PlaybackBundle(Show& show);
    PlaybackBundle(const PlaybackBundle&) = delete;
    PlaybackBundle& operator=(const PlaybackBundle&) = delete;

    StepRasters rasters;
    OverlaySurface layer{10, 10};
    OffscreenSurface measureSurface{10, 10};
    OverlayLayer overlays;
    bool useHardwareAcceleration = false;
    PlaybackContext context;
    PlaybackModel model;
};
