#pragma once

#include <X11/Xlib.h>

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

// A program started on the test's X server with its own settings folder;
// killed when the object goes if it still runs.
class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& args, const std::string& configHome);
    ~StartedProgram();
    // The exit status, or -1 when it has not ended within timeoutMs.
    int Wait(int timeoutMs);
    pid_t pid() const { return m_pid; }
    // What it wrote to standard error.
    std::string ErrorOutput() const;

private:
    pid_t m_pid = -1;
    int m_status = -1;
    std::string m_errorPath;
};

// Top-level client windows, looked for by title (WM_NAME) under the root and
// the window manager's frames, once shown; 0 when none appears within timeoutMs.
Window WaitForTitle(Display* display, const std::string& title, int timeoutMs = 15000);
// Whether the window still exists.
bool WindowExists(Display* display, Window window);
// A window's rectangle on the screen.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
ScreenRect ClientOnScreen(Display* display, Window window);
// The window manager's frame around a client window (the client itself
// without a reparenting window manager).
Window OuterWindow(Display* display, Window client);
// Asks the window to close, as its close box does.
void RequestClose(Display* display, Window window);
// Waits until done() holds, looking every 20 ms; answers done().
bool Poll(const std::function<bool()>& done, int timeoutMs = 15000);
// Whether the window manager shows the window maximized.
bool IsMaximized(Display* display, Window window);
// Asks the window manager to maximize the window, as its title bar's button does.
void AskMaximized(Display* display, Window window);
