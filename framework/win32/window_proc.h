#pragma once

#include "framework/native/event_pump.h"

#include <windows.h>

#include <vector>

// What the framework's windows share inside framework/win32: their window
// class, whose procedure turns Win32 messages into input records, and the
// records waiting for the event pump. Only code inside framework/win32 sees it.
namespace win32 {

// The class every framework window is made of, registered on first use.
const wchar_t* WindowClassName();

// Input records the window procedure made since the pump last read them.
std::vector<native::InputEvent>& PendingEvents();

// Size limits of a top-level window's client area, in pixels; 0 for none.
struct SizeLimits {
    int minCx = 0;
    int minCy = 0;
    bool fixed = false;
};
void SetSizeLimits(HWND window, const SizeLimits& limits);

}  // namespace win32
