#pragma once

#include "playback/overlay_layer.h"

// Renders the captions shown over the step (captionA, captionB, the show
// caption) into the layer's three slots, each with its start position,
// opacity, motion per playlist entry and fade rate. Slots not shown are
// emptied. Text is measured on the layer's measuring context.
void ComposeCaptions(OverlayLayer& layer, const Show& show, const PlaylistPosition& position, int32_t step);
