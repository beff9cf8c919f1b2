/*
 * Reports the primary monitor's usable area and the thickness of a window's frame, both in pixels.
 */
#include "framework/native/work_area.h"

#include <windows.h>

namespace native {

bool GetWorkArea(Rect* area)
{
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        return false;
    }
    *area = Rect{r.left, r.top, r.right, r.bottom};
    return true;
}

Rect FrameExtents(Window window)
{
    HWND hwnd = reinterpret_cast<HWND>(window);
    RECT outer{};
    RECT client{};
    if (!window || !GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client)) {
        return Rect{};
    }
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // Each side is the gap between outer and client edges: an outer left of 100 and a client
    // origin at 108 give 8.
    return Rect{origin.x - outer.left, origin.y - outer.top, outer.right - (origin.x + client.right),
                outer.bottom - (origin.y + client.bottom)};
}

}  // namespace native
