#pragma once

#include "base/win_types.h"
#include "player/panel_layout.h"

#include <cstdint>

// Where the frame opens: its outer corner and its size.
struct FramePlacement {
    int32_t left = 0;
    int32_t top = 0;
    FrameSize size;
};

// The frame at the stored corner (left, top) with the size from the canvas,
// made to lie wholly inside the work area so that all of it, the control bar
// too, is on view: a size larger than the work area leaves shrinks to it (not
// below the frame's minimum), then the corner moves by the least distance
// that brings the frame inside. decoration: what the window manager's frame
// adds to the size.
FramePlacement PlaceFrame(int32_t left, int32_t top, FrameSize size, SIZE decoration, const RECT& workArea);
