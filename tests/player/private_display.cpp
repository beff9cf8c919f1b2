/*
 * Starts the processes a player test needs and asks the X server about their windows.
 * PrivateDisplay runs Xvfb, learns its display number through a pipe, puts it into DISPLAY and, if
 * wanted, starts openbox. StartedProgram runs the program under test, which inherits DISPLAY from
 * this process, so the display has to be started first. Spawn() and Stop() begin and end these
 * children, and Poll() is the common wait. The free functions find a window by title, then
 * measure, maximize, close or watch it over the connection they are given.
 */
#include "tests/player/private_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Ends a child: SIGTERM, then SIGKILL when it does not go within a second.
void Stop(pid_t pid)
{
    // Spawn() gives -1 when fork fails; kill() with -1 or 0 would signal a whole set of processes
    // instead of one child.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    // 50 looks 20 ms apart make the second; waitpid() also reaps the child, so no zombie is left.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Runs args[0] without input and with its standard output discarded; standard error goes to
// errorPath, or is discarded too when that is empty. keepFd is the one descriptor from 3 to 255
// that stays open in the child, -1 keeps none. A program that cannot be run shows up later as exit
// status 127.
pid_t Spawn(const std::vector<std::string>& args, int keepFd, const std::string& errorPath)
{
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    const int error = errorPath.empty() ? null : open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(error, 2);
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) {
            close(fd);
        }
    }
    // The pointers borrow the strings in args, which live until execvp() replaces the process.
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Not exit(): the child may have inherited the atexit handler from Start(), and running it
    // here would stop the parent's X server.
    _exit(127);
}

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

// Searches depth first for an exact match and gives 0 when there is none. The root is depth 0 and
// is not compared; windows at depths 1 to 3 are, which reaches clients nested inside a frame.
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

PrivateDisplay* PrivateDisplay::Start(int depth, bool windowManager)
{
    static PrivateDisplay* started = nullptr;
    // A later call gets the first display, whatever arguments it passes. A failed start is not
    // remembered, so the next call tries again.
    if (started) {
        return started;
    }
    auto* candidate = new PrivateDisplay;
    if (!candidate->Launch(depth, windowManager)) {
        // The destructor stops whichever children Launch() had started before it failed.
        delete candidate;
        return nullptr;
    }
    started = candidate;
    // Left running to the end of the process, then stopped.
    std::atexit([] { delete started; });
    return started;
}

bool PrivateDisplay::Launch(int depth, bool windowManager)
{
    int ready[2];
    if (pipe(ready) != 0) {
        return false;
    }
    // With -displayfd Xvfb picks a free display number itself and writes it to the pipe, so the
    // write end must stay open in the child. -noreset keeps the server from resetting when its
    // last client disconnects.
    m_server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                      "1280x1024x" + std::to_string(depth), "-nolisten", "tcp", "-noreset"},
                     ready[1], "");
    // With this copy closed, read() returns 0 as soon as Xvfb exits, so a failed start ends the
    // loop below without waiting for the timeout.
    close(ready[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    // Takes one byte at a time, waiting up to 10 s for each: "99" and a newline give ":99".
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        return false;
    }
    m_name = ":" + number;
    // Has to come before openbox is spawned, which finds the server through the inherited
    // environment.
    setenv("DISPLAY", m_name.c_str(), 1);
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display) {
        return false;
    }
    if (!windowManager) {
        return true;
    }
    m_windowManager = Spawn({"openbox", "--sm-disable"}, -1, "");
    return WaitForWindowManager();
}

bool PrivateDisplay::WaitForWindowManager() const
{
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    // The window manager sets this property on the root once it runs. While it is missing the call
    // still succeeds, but with a count of 0, hence the test for 1.
    return Poll([this, check] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &after, &data) == Success &&
                           count == 1;
        if (data) {
            XFree(data);
        }
        return found;
    });
}

PrivateDisplay::~PrivateDisplay()
{
    // The connection is closed while the server still runs, because Xlib treats a lost server as a
    // fatal error. The window manager is a client as well and goes before the server.
    if (m_display) {
        XCloseDisplay(m_display);
    }
    Stop(m_windowManager);
    Stop(m_server);
}

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& configHome)
    : m_errorPath(configHome + "/stderr.txt")
{
    // Changes the test process itself, from which the child inherits; the value stays set after
    // this object is gone.
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    // Standard error goes into the folder: it exists before the first run.
    std::filesystem::create_directories(configHome);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    m_pid = Spawn(all, -1, m_errorPath);
}

StartedProgram::~StartedProgram()
{
    // A status of 0 or more means Wait() has reaped the child; its pid may belong to another
    // process by then and must not be signalled.
    if (m_status < 0) {
        Stop(m_pid);
    }
}

int StartedProgram::Wait(int timeoutMs)
{
    if (m_status >= 0) {
        return m_status;
    }
    Poll(
        [this] {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) != m_pid) {
                return false;
            }
            // Death by a signal becomes 128 plus its number, as in a shell: SIGTERM, 15, gives
            // 143. So -1 is left to mean "not ended yet".
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        timeoutMs);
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
            // IsViewable also requires the ancestors to be mapped, so a client whose frame is
            // still hidden does not count.
            return found != 0 && XGetWindowAttributes(display, found, &attributes) != 0 &&
                   attributes.map_state == IsViewable;
        },
        timeoutMs);
    return found;
}

bool WindowExists(Display* display, Window window)
{
    XWindowAttributes attributes{};
    // Brings in errors of earlier requests first, so that they reach the previous handler and are
    // not swallowed by the silent one.
    XSync(display, False);
    // Xlib's default handler ends the process on BadWindow, which is the expected answer for a
    // window that is gone. The handler is process-wide, so it is put back below.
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
    // attributes.x and y are relative to the parent, which may be a frame; translating the
    // window's own (0, 0) to the root gives its place on the screen.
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
    // With an empty event mask the message goes to the client that created the window. XSync()
    // delivers it but does not wait for the window to close.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

bool Poll(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        // Checked after a failed look, so done() runs at least once, even with a timeout of 0, and
        // once more after the last sleep.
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
            // Xlib hands out format 32 items as longs, the size of Atom, so the data can be read
            // as an array of atoms.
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
    // Goes to the root, where the window manager has selected redirection; event.xclient.window
    // names the window to change. The change comes later, so wait for IsMaximized() afterwards.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}
