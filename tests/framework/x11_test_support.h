#pragma once

#include "framework/wnd.h"

#include <functional>

// Helpers for tests that run against an X server.
namespace testx {

// Whether an X server answers.
bool HaveDisplay();

// A window of another client (as the screen-saver preview pane is), and
// its destruction by that client.
HWND CreateForeignWindow(int width, int height);
void DestroyForeignWindow(HWND window);

// Real input through XTest: pointer to a screen position, button press and release.
void FakeMotion(int x, int y);
void FakeButton(int button, bool press);

// Runs the framework's message loop until done() holds or timeoutMs passes;
// returns done().
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// Waits until the server shows the window (mapped and viewable).
bool WaitViewable(HWND window);

// The colour (0x00BBGGRR) of a window pixel as the server holds it.
COLORREF ServerPixel(HWND window, int x, int y);

}  // namespace testx

#define SKIP_WITHOUT_DISPLAY() \
    if (!testx::HaveDisplay()) GTEST_SKIP() << "no X display"
