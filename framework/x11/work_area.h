#pragma once

#include "framework/win_types.h"

// What the window manager keeps of the screen: the area for windows, and the
// frame it puts around a top-level window. The interface carries no X types.
namespace x11 {

// The screen less the panels the window manager keeps free (_NET_WORKAREA of
// the current desktop, within the screen); the whole screen without a window
// manager. False without a display.
bool GetWorkArea(RECT* area);

// The widths of the window manager's frame around a top-level window, as
// left, top, right and bottom; asked of the window manager
// (_NET_REQUEST_FRAME_EXTENTS) when it has not set them yet, waiting a
// moment for the answer. All 0 without a window manager or an answer.
RECT FrameExtents(HWND window);

}  // namespace x11
