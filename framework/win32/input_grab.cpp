/*
 * Gives one window the keyboard focus and mouse capture and hides the cursor, until released.
 */
#include "framework/native/input_grab.h"

#include <windows.h>

namespace framework {
namespace {

HWND g_grabbed = nullptr;

}  // namespace

bool GrabInput(uintptr_t window)
{
    HWND hwnd = reinterpret_cast<HWND>(window);
    if (!window || !IsWindowVisible(hwnd)) {
        return false;
    }
    // ShowCursor counts its calls, so an earlier grab must be undone before hiding again.
    if (g_grabbed) {
        ReleaseInputGrab();
    }
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    SetCapture(hwnd);
    ShowCursor(FALSE);
    g_grabbed = hwnd;
    return true;
}

void ReleaseInputGrab()
{
    if (!g_grabbed) {
        return;
    }
    g_grabbed = nullptr;
    ReleaseCapture();
    ShowCursor(TRUE);
}

}  // namespace framework
