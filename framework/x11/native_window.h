#pragma once

#include "framework/win_types.h"
#include "framework/wnd_class.h"

#include <string>

// The X windows behind CWnd objects. The interface carries no X types.
namespace x11 {

struct WindowOptions {
    HWND parent = 0;        // 0 for a top-level window
    RECT rect{};            // in the parent's client area, or on the screen
    bool decorated = true;  // a top-level window with a title bar
    bool topmost = false;
    bool fullScreen = false;  // an undecorated window covering the screen
};

// Creates an unmapped window that reports input, exposure and structure
// changes; 0 when there is no display or the parent does not exist. A child
// of the root window draws on the desktop: the window manager leaves it
// alone and it stays below the other windows.
HWND CreateNativeWindow(const WindowOptions& options);
void DestroyNativeWindow(HWND window);

void SetVisible(HWND window, bool visible);
void MoveResize(HWND window, const RECT& rect);
void RaiseWindow(HWND window);
void SetTitle(HWND window, const std::string& title);
void SetIcon(HWND window, HICON icon);
void SetCursor(HWND window, HCURSOR cursor);
// Asks the window manager to maximise (or restore) a top-level window.
void SetMaximized(HWND window, bool maximized);
// Tells the window manager the smallest size a top-level window may get.
void SetMinimumSize(HWND window, int cx, int cy);
// Tells the window manager that a top-level window keeps the size cx by cy:
// it then offers no resize handle below it nor a maximise button.
void SetFixedSize(HWND window, int cx, int cy);
// Whether a window manager runs; without one we place windows ourselves.
bool HasWindowManager();
// Gives the keyboard focus to a viewable window.
void SetInputFocus(HWND window);
// Marks a top-level window as a dialog that belongs to another.
void SetTransientFor(HWND window, HWND owner);

// The client size of any live window (a foreign one too); false when the
// window does not exist.
bool GetClientSize(HWND window, int* cx, int* cy);
// Position of a window's client origin on the screen.
POINT ClientToScreen(HWND window, POINT point);

// The root window of the screen; 0 without a display.
HWND GetRootWindow();
bool GetScreenSize(int* cx, int* cy);
int GetScreenDepth();
bool GetCursorPos(POINT* point);

// Sends requests to the server without waiting.
void Flush();

}  // namespace x11
