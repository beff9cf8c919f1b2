#pragma once

#include <X11/Xlib.h>

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

// An X server of the test's own (Xvfb, 1280 x 1024 at the given depth),
// optionally with openbox managing it. While it lives, DISPLAY names it, so
// the framework, the test helpers and started programs all use it. It is
// started once per process and left to the end.
class PrivateDisplay {
public:
    // The display of this process, started on first use; null when Xvfb or
    // openbox cannot be started.
    static PrivateDisplay* Start(int depth, bool windowManager);

    Display* display() const { return m_display; }
    const std::string& name() const { return m_name; }

    ~PrivateDisplay();

private:
    PrivateDisplay() = default;
    bool Launch(int depth, bool windowManager);
    bool WaitForWindowManager() const;

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    Display* m_display = nullptr;
    std::string m_name;
};

// A program started on the private display with its own settings folder;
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
