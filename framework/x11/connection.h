#pragma once

#include "framework/x11/upload_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The program's connection to the X server. Only code inside framework/x11
// and framework/gl sees it.
namespace x11 {

// An open display and what we keep per display; closed on destruction.
struct Connection {
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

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
    Atom netFrameExtents = 0;
    Atom utf8String = 0;

    UploadImage upload;
};

// The program's connection, opened on first use and kept until the process
// ends; null when no display can be opened.
Connection* Get();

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
    // Xlib's error handler receives no context, so the count is the class's.
    static int CountError(Display*, XErrorEvent*);
    static int s_errors;

    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*);
};

}  // namespace x11
