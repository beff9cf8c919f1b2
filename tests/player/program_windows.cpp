#include "tests/player/program_windows.h"

#include "tests/support/child_process.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

std::string TitleOf(Display* display, Window window)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name) {
        title = name;
    }
    if (name) {
        XFree(name);
    }
    return title;
}

Window FindTitle(Display* display, Window window, const std::string& title, int depth)
{
    if (depth > 0 && TitleOf(display, window) == title) {
        return window;
    }
    if (depth >= 3) {
        return 0;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        found = FindTitle(display, children[i], title, depth + 1);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

}  // namespace

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& configHome)
    : m_errorPath(configHome + "/stderr.txt")
{
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    // Standard error goes into the folder: it exists before the first run.
    std::filesystem::create_directories(configHome);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    m_pid = StartChild(all, {"/dev/null", "/dev/null", m_errorPath});
}

StartedProgram::~StartedProgram()
{
    if (m_status < 0) {
        StopChild(m_pid);
    }
}

int StartedProgram::Wait(int timeoutMs)
{
    if (m_status >= 0) {
        return m_status;
    }
    m_status = WaitChild(m_pid, timeoutMs);
    return m_status;
}

std::string StartedProgram::ErrorOutput() const
{
    std::ifstream file(m_errorPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Window WaitForTitle(Display* display, const std::string& title, int timeoutMs)
{
    Window found = 0;
    Poll(
        [&] {
            found = FindTitle(display, DefaultRootWindow(display), title, 0);
            // A window is titled as it is made, then placed, then shown.
            XWindowAttributes attributes{};
            return found != 0 && XGetWindowAttributes(display, found, &attributes) != 0 &&
                   attributes.map_state == IsViewable;
        },
        timeoutMs);
    return found;
}

bool WindowExists(Display* display, Window window)
{
    XWindowAttributes attributes{};
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    return exists;
}

ScreenRect ClientOnScreen(Display* display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return ScreenRect{x, y, attributes.width, attributes.height};
}

Window OuterWindow(Display* display, Window client)
{
    Window window = client;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
            return window;
        }
        if (children) {
            XFree(children);
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
}

void RequestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

bool Poll(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool IsMaximized(Display* display, Window window)
{
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, state, 0, 16, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        for (unsigned long i = 0; i < count; ++i) {
            found = found || reinterpret_cast<Atom*>(data)[i] == horizontal;
        }
        XFree(data);
    }
    return found;
}

void AskMaximized(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[2] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[3] = 1;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}
