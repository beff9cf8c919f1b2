#include "framework/x11/connection.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XShm.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace x11 {
namespace {

// Logs protocol errors instead of ending the program, the Xlib default.
int LogError(Display* display, XErrorEvent* event)
{
    char text[256];
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d.%d)\n", text, event->request_code, event->minor_code);
    return 0;
}

// The connection is gone (the server ended or the display closed): no X or
// OpenGL call can run any more, so neither can the windows' or the contexts'
// teardown. Says so and ends at once, without exit handlers or destructors.
int EndOnLostConnection(Display* display)
{
    std::fprintf(stderr, "%s: lost the connection to the X server %s\n", program_invocation_short_name,
                 DisplayString(display));
    std::fflush(stderr);
    _exit(1);
}

// Prefers a double-buffered RGBA visual with a depth buffer at the screen's
// depth; falls back to the default visual.
void ChooseVisual(Connection& c)
{
    c.visual = DefaultVisual(c.display, c.screen);
    c.depth = DefaultDepth(c.display, c.screen);
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(c.display, &errorBase, &eventBase)) {
        for (int depthBits : {32, 24}) {
            int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8,   GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE,
                                8,        GLX_DEPTH_SIZE,   depthBits,    None};
            XVisualInfo* info = glXChooseVisual(c.display, c.screen, attributes);
            if (!info) {
                continue;
            }
            bool fits = info->depth == 24 && info->c_class == TrueColor;
            if (fits) {
                c.visual = info->visual;
                c.depth = info->depth;
            }
            XFree(info);
            if (fits) {
                break;
            }
        }
    }
    c.visualId = XVisualIDFromVisual(c.visual);
    c.colormap = XCreateColormap(c.display, c.root, c.visual, AllocNone);
}

std::unique_ptr<Connection> Open()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return nullptr;
    }
    XSetErrorHandler(LogError);
    XSetIOErrorHandler(EndOnLostConnection);
    auto connection = std::make_unique<Connection>();
    Connection& c = *connection;
    c.display = display;
    c.screen = DefaultScreen(display);
    c.root = RootWindow(display, c.screen);
    ChooseVisual(c);
    c.hasShm = XShmQueryExtension(display) != False;
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    c.wmProtocols = atom("WM_PROTOCOLS");
    c.wmDeleteWindow = atom("WM_DELETE_WINDOW");
    c.netWmPing = atom("_NET_WM_PING");
    c.netWmName = atom("_NET_WM_NAME");
    c.netWmIcon = atom("_NET_WM_ICON");
    c.netWmPid = atom("_NET_WM_PID");
    c.netWmState = atom("_NET_WM_STATE");
    c.netWmStateMaxHorz = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    c.netWmStateMaxVert = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    c.netWmStateAbove = atom("_NET_WM_STATE_ABOVE");
    c.netSupportingWmCheck = atom("_NET_SUPPORTING_WM_CHECK");
    c.netFrameExtents = atom("_NET_FRAME_EXTENTS");
    c.utf8String = atom("UTF8_STRING");
    // Held keys then repeat presses without releases in between.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    return connection;
}

// The program's connection. Opening is tried once. Never destroyed: the
// connection lasts until the process ends.
struct ProgramState {
    std::unique_ptr<Connection> connection;
    bool tried = false;
};

ProgramState& Program()
{
    static ProgramState& state = *new ProgramState;
    return state;
}

}  // namespace

Connection::~Connection()
{
    upload.Release(display);
    XFreeColormap(display, colormap);
    XCloseDisplay(display);
}

Connection* Get()
{
    ProgramState& program = Program();
    if (!program.tried) {
        program.tried = true;
        program.connection = Open();
    }
    return program.connection.get();
}

int ErrorTrap::s_errors = 0;

int ErrorTrap::CountError(Display*, XErrorEvent*)
{
    ++s_errors;
    return 0;
}

ErrorTrap::ErrorTrap(Display* display) : m_display(display)
{
    XSync(m_display, False);
    s_errors = 0;
    m_previous = XSetErrorHandler(CountError);
}

ErrorTrap::~ErrorTrap()
{
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
}

bool ErrorTrap::Failed()
{
    XSync(m_display, False);
    return s_errors != 0;
}

}  // namespace x11
