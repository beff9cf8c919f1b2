/*
 * Creates the program's X windows and changes or queries them afterwards. Each call fetches the
 * shared connection and does nothing, or returns a failure value, when there is no display. Most
 * requests are only queued by Xlib, so errors arrive later; calls on windows that may be gone use
 * an ErrorTrap, which waits for the server. Properties the window manager reads at mapping are set
 * during creation, before SetVisible shows the window.
 */
#include "framework/native/native_window.h"

#include "framework/x11/connection.h"

#include <X11/Xatom.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace native {
using namespace x11;
namespace {

// The event pump depends on these: structure events bring moves, reparenting and destruction, and
// property changes tell when a window is maximized or restored.
constexpr long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | FocusChangeMask | PropertyChangeMask;

Display* Dpy()
{
    Connection* c = Get();
    return c ? c->display : nullptr;
}

// Asks the window manager to change two states of a mapped window in one step. The first value is
// 1 to add and 0 to remove; the last says that an ordinary application is asking. The message goes
// to the root window with the substructure masks because that is where a window manager listens.
void SendStateMessage(Connection* c, Window window, bool add, Atom first, Atom second)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = c->netWmState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? 1 : 0;
    event.xclient.data.l[1] = long(first);
    event.xclient.data.l[2] = long(second);
    event.xclient.data.l[3] = 1;
    XSendEvent(c->display, c->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

Window CreateNativeWindow(const WindowOptions& options)
{
    Connection* c = Get();
    if (!c) {
        return 0;
    }
    Window parent = options.parent ? Window(options.parent) : c->root;
    // X rejects windows of zero width or height, so an empty rectangle becomes one pixel.
    int width = std::max<int>(1, options.rect.right - options.rect.left);
    int height = std::max<int>(1, options.rect.bottom - options.rect.top);

    XSetWindowAttributes attributes{};
    // Our visual may differ from the parent's. The colormap and border pixel must then be given,
    // as inheriting them would make the creation fail.
    attributes.colormap = c->colormap;
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;  // the program erases its own background
    // Keeps the old contents at the top left when the size changes, instead of discarding them.
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = kEventMask;
    unsigned long mask = CWColormap | CWBorderPixel | CWBackPixmap | CWBitGravity | CWEventMask;
    // Naming the root as parent differs from giving none: such a window bypasses the window
    // manager and goes to the bottom of the stack, while one without a parent is an ordinary
    // managed window.
    const bool onDesktop = options.parent && parent == c->root;
    if (onDesktop) {
        attributes.override_redirect = True;
        mask |= CWOverrideRedirect;
    }

    // XCreateWindow returns an id before the server has judged the request, so only the trap can
    // tell whether the window exists.
    ErrorTrap trap(c->display);
    Window window = XCreateWindow(c->display, parent, options.rect.left, options.rect.top, unsigned(width),
                                  unsigned(height), 0, c->depth, InputOutput, c->visual, mask, &attributes);
    if (onDesktop) {
        XLowerWindow(c->display, window);
    }
    if (trap.Failed()) {
        return 0;
    }

    // Child and desktop windows skip all of this, since a window manager does not manage them.
    if (!options.parent) {
        Atom protocols[] = {c->wmDeleteWindow, c->netWmPing};
        XSetWMProtocols(c->display, window, protocols, 2);
        // Xlib takes format 32 data as an array of long, even where long has 64 bits, so an int
        // here would be read past its end.
        long pid = long(getpid());
        XChangeProperty(c->display, window, c->netWmPid, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        XSizeHints hints{};
        // These flags mark the place and size as the user's choice, which window managers tend to
        // respect more than a program's.
        hints.flags = USPosition | USSize;
        hints.x = options.rect.left;
        hints.y = options.rect.top;
        hints.width = width;
        hints.height = height;
        XSetWMNormalHints(c->display, window, &hints);
        XWMHints wmHints{};
        wmHints.flags = InputHint;
        wmHints.input = True;
        XSetWMHints(c->display, window, &wmHints);
        if (!options.decorated) {
            // Motif hints: no decorations, the common way to ask for a bare window.
            Atom motif = XInternAtom(c->display, "_MOTIF_WM_HINTS", False);
            // The 2 says that the decorations field, the third, is meant; its 0 asks for none.
            long motifHints[5] = {2, 0, 0, 0, 0};
            XChangeProperty(c->display, window, motif, motif, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(motifHints), 5);
        }
        std::vector<Atom> states;
        if (options.topmost) {
            states.push_back(c->netWmStateAbove);
        }
        if (options.fullScreen) {
            states.push_back(XInternAtom(c->display, "_NET_WM_STATE_FULLSCREEN", False));
        }
        // Writing the property directly works because the window is not mapped yet; later changes
        // go through SendStateMessage.
        if (!states.empty()) {
            XChangeProperty(c->display, window, c->netWmState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(states.data()), int(states.size()));
        }
    }
    return Window(window);
}

void DestroyNativeWindow(Window window)
{
    Display* d = Dpy();
    if (!d) {
        return;
    }
    // A child of another program's window may have gone with it already.
    ErrorTrap trap(d);
    XDestroyWindow(d, Window(window));
    // The result does not matter, but the call waits for the server, so a late error still lands
    // in this trap.
    trap.Failed();
}

void SetVisible(Window window, bool visible)
{
    Display* d = Dpy();
    if (!d) {
        return;
    }
    if (visible) {
        XMapWindow(d, Window(window));
    } else {
        XUnmapWindow(d, Window(window));
    }
}

void MoveResize(Window window, const Rect& rect)
{
    Display* d = Dpy();
    if (!d) {
        return;
    }
    // Same one-pixel minimum as at creation.
    int width = std::max<int>(1, rect.right - rect.left);
    int height = std::max<int>(1, rect.bottom - rect.top);
    XMoveResizeWindow(d, Window(window), rect.left, rect.top, unsigned(width), unsigned(height));
}

void RaiseWindow(Window window)
{
    if (Display* d = Dpy()) {
        XRaiseWindow(d, Window(window));
    }
}

void SetTitle(Window window, const std::string& title)
{
    Connection* c = Get();
    if (!c) {
        return;
    }
    // Titles are stored as they are given; the window manager reads UTF-8.
    XStoreName(c->display, Window(window), title.c_str());
    // Current window managers prefer this property to the older name set above. Its length is in
    // bytes, not characters.
    XChangeProperty(c->display, Window(window), c->netWmName, c->utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
}

void SetIcon(Window window, const ArgbImage& icon)
{
    Connection* c = Get();
    if (!c) {
        return;
    }
    // An empty image removes the icon.
    if (!icon.pixels || icon.width <= 0 || icon.height <= 0) {
        XDeleteProperty(c->display, window, c->netWmIcon);
        return;
    }
    // _NET_WM_ICON: width, height, then ARGB pixels, each as a long.
    const size_t count = size_t(icon.width) * size_t(icon.height);
    // As with other format 32 data, each element must be a long: a 2 by 2 icon takes 6 of them.
    std::vector<long> data;
    data.reserve(count + 2);
    data.push_back(icon.width);
    data.push_back(icon.height);
    for (size_t i = 0; i < count; ++i) {
        data.push_back(long(icon.pixels[i]));
    }
    XChangeProperty(c->display, window, c->netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(data.data()), int(data.size()));
}

void SetCursor(Window window, Cursor cursor)
{
    Display* d = Dpy();
    if (!d) {
        return;
    }
    if (cursor) {
        XDefineCursor(d, window, cursor);
    } else {
        // Without a cursor of its own the window shows its parent's.
        XUndefineCursor(d, window);
    }
}

void SetMaximized(Window window, bool maximized)
{
    Connection* c = Get();
    if (!c) {
        return;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(c->display, Window(window), &attributes);
    if (attributes.map_state == IsUnmapped) {
        // Before mapping the window manager reads the property itself.
        if (maximized) {
            // Appending keeps states stored at creation, such as staying above other windows.
            Atom states[] = {c->netWmStateMaxHorz, c->netWmStateMaxVert};
            XChangeProperty(c->display, Window(window), c->netWmState, XA_ATOM, 32, PropModeAppend,
                            reinterpret_cast<unsigned char*>(states), 2);
        }
        return;
    }
    // Once the window is mapped, the window manager keeps the property and has to be asked.
    // Sending both directions together avoids a half-maximized step.
    SendStateMessage(c, Window(window), maximized, c->netWmStateMaxHorz, c->netWmStateMaxVert);
}

namespace {

// Adds size limits to the window manager hints of the window: its least size,
// and with `fixed` its greatest too.
void LimitSize(Window window, int cx, int cy, bool fixed)
{
    Connection* c = Get();
    if (!c) {
        return;
    }
    XSizeHints hints{};
    long supplied = 0;
    // Setting the hints replaces them all, so the current ones are read first to keep the position
    // and size given at creation.
    XGetWMNormalHints(c->display, Window(window), &hints, &supplied);
    hints.flags |= PMinSize;
    hints.min_width = cx;
    hints.min_height = cy;
    if (fixed) {
        hints.flags |= PMaxSize;
        hints.max_width = cx;
        hints.max_height = cy;
    }
    XSetWMNormalHints(c->display, Window(window), &hints);
}

}  // namespace

void SetMinimumSize(Window window, int cx, int cy)
{
    // Only the minimum changes: a maximum set earlier by SetFixedSize stays.
    LimitSize(window, cx, cy, false);
}

void SetFixedSize(Window window, int cx, int cy)
{
    // Equal least and greatest sizes tell the window manager that the window cannot be resized.
    LimitSize(window, cx, cy, true);
}

// Looks for the property that window managers following the EWMH convention put on the root
// window. A missing property still counts as a successful read, with no items, hence the test for
// exactly one.
bool HasWindowManager()
{
    Connection* c = Get();
    if (!c) {
        return false;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(c->display, c->root, c->netSupportingWmCheck, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data) == Success &&
                 count == 1;
    if (data) {
        XFree(data);
    }
    return found;
}

void SetInputFocus(Window window)
{
    Display* d = Dpy();
    if (!d) {
        return;
    }
    XWindowAttributes attributes{};
    // Focusing a window that is not viewable is an X error. Viewable means that the window and all
    // its ancestors are mapped.
    if (XGetWindowAttributes(d, Window(window), &attributes) && attributes.map_state == IsViewable) {
        XSetInputFocus(d, Window(window), RevertToParent, CurrentTime);
    }
}

void SetTransientFor(Window window, Window owner)
{
    Display* d = Dpy();
    if (d && owner) {
        XSetTransientForHint(d, Window(window), Window(owner));
    }
}

// Leaves the outputs untouched on failure. The trap covers a window that has already been
// destroyed.
bool GetClientSize(Window window, int* cx, int* cy)
{
    Connection* c = Get();
    if (!c || !window) {
        return false;
    }
    ErrorTrap trap(c->display);
    XWindowAttributes attributes{};
    Status ok = XGetWindowAttributes(c->display, Window(window), &attributes);
    if (trap.Failed() || !ok) {
        return false;
    }
    *cx = attributes.width;
    *cy = attributes.height;
    return true;
}

// Asks the server, so frames added by a window manager are counted: (5, 5) in a window whose
// contents start at (100, 50) gives (105, 55). Without a display the point comes back unchanged.
Point ClientToScreen(Window window, Point point)
{
    Connection* c = Get();
    if (!c) {
        return point;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(c->display, Window(window), c->root, point.x, point.y, &x, &y, &child);
    return Point{x, y};
}

Window GetRootWindow()
{
    Connection* c = Get();
    return c ? Window(c->root) : 0;
}

bool GetScreenSize(int* cx, int* cy)
{
    Connection* c = Get();
    if (!c) {
        return false;
    }
    *cx = DisplayWidth(c->display, c->screen);
    *cy = DisplayHeight(c->display, c->screen);
    return true;
}

// This is the screen's default depth, which can differ from the depth our windows are created
// with.
int GetScreenDepth()
{
    Connection* c = Get();
    return c ? DefaultDepth(c->display, c->screen) : 0;
}

bool GetCursorPos(Point* point)
{
    Connection* c = Get();
    if (!c) {
        return false;
    }
    Window rootReturn = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned mask = 0;
    // The query fails when the pointer is on another screen; the caller's point then stays as it
    // was.
    if (!XQueryPointer(c->display, c->root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask)) {
        return false;
    }
    point->x = rootX;
    point->y = rootY;
    return true;
}

// Sends queued requests without waiting for the server to carry them out. The event pump also
// flushes before it reads or waits, so this matters when a change must go out sooner.
void Flush()
{
    if (Display* d = Dpy()) {
        XFlush(d);
    }
}

}  // namespace native
