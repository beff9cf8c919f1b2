#pragma once

#include "morph/step_preparation.h"
#include "playback/overlay_layer.h"
#include "show/show.h"

// What the host and the presenters use of the application object: the show,
// the frame rasters, the overlay layer and the in-memory hardware
// acceleration setting. All live as long as the application object.
struct PlaybackContext {
    Show& show;
    StepRasters& rasters;
    OverlayLayer& overlays;
    bool& useHardwareAcceleration;
};
