#pragma once

#include "framework/native/native_types.h"

// What the window manager keeps of the screen: the area for windows, and the
// frame it puts around a top-level window.
namespace native {

// The screen less the panels the window manager keeps free; the whole
// screen without a window manager. False without a display.
bool GetWorkArea(Rect* area);

// The widths of the window manager's frame around a top-level window, as
// left, top, right and bottom; all 0 when it has none or does not tell.
Rect FrameExtents(Window window);

}  // namespace native
