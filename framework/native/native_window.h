#pragma once

#include "framework/native/native_types.h"

#include <string>

// The window-system windows behind CWnd objects.
namespace native {

struct WindowOptions {
    Window parent = 0;      // 0 for a top-level window
    Rect rect{};            // in the parent's client area, or on the screen
    bool decorated = true;  // a top-level window with a title bar
    bool topmost = false;
    bool fullScreen = false;  // an undecorated window covering the screen
};

// Creates a hidden window that reports input, exposure and structure
// changes; 0 when there is no display or the parent does not exist. A child
// of the root window draws on the desktop: the window manager leaves it
// alone and it stays below the other windows.
Window CreateNativeWindow(const WindowOptions& options);
void DestroyNativeWindow(Window window);

void SetVisible(Window window, bool visible);
void MoveResize(Window window, const Rect& rect);
void RaiseWindow(Window window);
// The title in UTF-8.
void SetTitle(Window window, const std::string& title);
// An image without pixels removes the icon.
void SetIcon(Window window, const ArgbImage& icon);
// Cursor 0 shows the parent's cursor.
void SetCursor(Window window, Cursor cursor);
// Asks the window manager to maximise (or restore) a top-level window.
void SetMaximized(Window window, bool maximized);
// Tells the window manager the smallest size a top-level window may get.
void SetMinimumSize(Window window, int cx, int cy);
// Tells the window manager that a top-level window keeps the size cx by cy:
// it then offers no resize handle below it nor a maximise button.
void SetFixedSize(Window window, int cx, int cy);
// Whether a window manager runs; without one we place windows ourselves.
bool HasWindowManager();
// Gives the keyboard focus to a viewable window.
void SetInputFocus(Window window);
// Marks a top-level window as a dialog that belongs to another.
void SetTransientFor(Window window, Window owner);

// The client size of any live window (a foreign one too); false when the
// window does not exist.
bool GetClientSize(Window window, int* cx, int* cy);
// Position of a window's client origin on the screen.
Point ClientToScreen(Window window, Point point);

// The root window of the screen; 0 without a display.
Window GetRootWindow();
bool GetScreenSize(int* cx, int* cy);
int GetScreenDepth();
bool GetCursorPos(Point* point);

// Sends requests to the window system without waiting.
void Flush();

}  // namespace native
