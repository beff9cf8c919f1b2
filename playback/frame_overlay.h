#pragma once

#include "playback/overlay_layer.h"
#include "show/show.h"

// Rebuilds the cached frame picture (picture colours, alpha from the mask) at
// the layer's size and finds its bands of non-transparent columns. Destroyed
// when the frame picture is not complete; left unchanged while overlays are
// disabled.
void RebuildFrameOverlay(OverlayLayer& layer, const Show& show);
