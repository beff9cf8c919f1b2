#pragma once

#include "framework/wnd.h"

#include <functional>
#include <initializer_list>
#include <vector>

// Helpers for tests that run against an X server.
namespace testx {

// Whether an X server answers.
bool HaveDisplay();

// A window of another client (as the screen-saver preview pane is), and
// its destruction by that client.
HWND CreateForeignWindow(int width, int height);
void DestroyForeignWindow(HWND window);
// Resizes a window of another client.
void ResizeForeignWindow(HWND window, int width, int height);
// The position in its parent and the size of any window; false when it does not exist.
bool GetWindowGeometry(HWND window, RECT* rect);
// Gives the keyboard focus to a window of another client.
void FocusForeignWindow(HWND window);

// Other test programs share the server and the pointer. These helpers hold
// the server while they act, with our top-level window raised above theirs.

// Real input through XTest: `clicks` left-button clicks at a screen position.
void ClickOnTop(HWND topLevel, int x, int y, int clicks);

// Real keys through XTest: gives the top-level window the input focus (when
// it does not have it yet), then presses the keys (X keysym names such as
// "Escape", "Alt_L", "F4") in order and releases them in reverse, as a chord.
void PressKeysOnTop(HWND topLevel, std::initializer_list<const char*> keys);

// One real key through XTest, wherever the focus is.
void PressKey(const char* key);

// Whether another client holds the pointer or the keyboard.
bool InputGrabbedElsewhere();

// The root window of the default screen.
HWND ScreenRoot();

// Real pointer movement through XTest to a screen position.
void MovePointer(int x, int y);

// Raises the top-level window, runs the loop until redraw() reports a fresh
// picture, then runs check() with no other window above ours; tries again
// when another client covered it in between. False when it never got the chance.
bool CheckOnTop(HWND topLevel, const std::function<bool()>& redraw, const std::function<void()>& check);

// Waits until the server shows the window (mapped and viewable).
bool WaitViewable(HWND window);

// Sends the window manager's close request (the close box) to a window.
void SendCloseRequest(HWND topLevel);

// Saves the window's picture as a PNG file; false when it cannot.
bool SaveScreenshot(HWND window, const char* path);

// The colour (0x00BBGGRR) of a window pixel as the server holds it.
COLORREF ServerPixel(HWND window, int x, int y);
// The colours of the window's top-left width x height pixels as the server
// holds them, row by row from the top; empty when they cannot be read.
std::vector<COLORREF> ServerPixels(HWND window, int width, int height);

}  // namespace testx

#define SKIP_WITHOUT_DISPLAY() \
    if (!testx::HaveDisplay()) \
    GTEST_SKIP() << "no X display"
