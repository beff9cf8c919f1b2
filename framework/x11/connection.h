#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The one connection to the X server, opened on first use. Only code inside
// framework/x11 and framework/gl sees it.
namespace x11 {

struct Connection {
    Display* display = nullptr;
    int screen = 0;
    Window root = 0;
    // The visual of every window we create: one that OpenGL can draw on when
    // the server offers it, so any window may carry an OpenGL context.
    Visual* visual = nullptr;
    int depth = 0;
    VisualID visualId = 0;
    Colormap colormap = 0;
    bool hasShm = false;

    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    Atom netWmPing = 0;
    Atom netWmName = 0;
    Atom netWmIcon = 0;
    Atom netWmPid = 0;
    Atom netWmState = 0;
    Atom netWmStateMaxHorz = 0;
    Atom netWmStateMaxVert = 0;
    Atom netWmStateAbove = 0;
    Atom netSupportingWmCheck = 0;
    Atom utf8String = 0;
};

// The connection, or null when no display can be opened.
Connection* Get();

// Closes the connection when it is open (at program end).
void Close();

// Collects X protocol errors between its construction and Failed().
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Waits for the server's answers and reports whether any request failed.
    bool Failed();

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*);
};

}  // namespace x11
