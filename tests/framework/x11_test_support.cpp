#include "tests/framework/x11_test_support.h"

#include "framework/message_loop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <memory>

namespace testx {
namespace {

// A hidden window whose timer wakes the loop so RunUntil can look at the clock.
class Ticker : public CWnd {
public:
    Ticker() {
        CreateEx(0, nullptr, "ticker", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0);
        SetTimer(1, 20, nullptr);
    }
};

Display* Connection() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

bool HaveDisplay() { return Connection() != nullptr; }

HWND CreateForeignWindow(int width, int height) {
    Display* d = Connection();
    Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, unsigned(width),
                                        unsigned(height), 0, 0, 0);
    XMapWindow(d, window);
    XSync(d, False);
    return HWND(window);
}

void DestroyForeignWindow(HWND window) {
    XDestroyWindow(Connection(), Window(window));
    XSync(Connection(), False);
}

void ClickOnTop(HWND topLevel, int x, int y, int clicks) {
    Display* d = Connection();
    XGrabServer(d);
    XRaiseWindow(d, Window(topLevel));
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    for (int i = 0; i < clicks; ++i) {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    }
    XUngrabServer(d);
    XSync(d, False);
}

namespace {

bool IsTopmost(Display* d, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
    bool top = false;
    // Children come bottom to top: ours must be the last one that is mapped.
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        top = children[i] == window;
        break;
    }
    if (children) XFree(children);
    return top;
}

}  // namespace

bool CheckOnTop(HWND topLevel, const std::function<bool()>& redraw,
                const std::function<void()>& check) {
    Display* d = Connection();
    for (int attempt = 0; attempt < 20; ++attempt) {
        XRaiseWindow(d, Window(topLevel));
        XSync(d, False);
        if (!RunUntil(redraw)) continue;
        XGrabServer(d);
        bool top = IsTopmost(d, Window(topLevel));
        if (top) check();
        XUngrabServer(d);
        XSync(d, False);
        if (top) return true;
    }
    return false;
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Ticker ticker;
    framework::RunModalLoop(
        [&] { return done() || std::chrono::steady_clock::now() > deadline; });
    return done();
}

bool WaitViewable(HWND window) {
    return RunUntil([window] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(Connection(), Window(window), &attributes) &&
               attributes.map_state == IsViewable;
    });
}

COLORREF ServerPixel(HWND window, int x, int y) {
    XImage* image = XGetImage(Connection(), Window(window), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    unsigned long pixel = XGetPixel(image, 0, 0);
    auto channel = [pixel](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return uint8_t((pixel >> shift) & mask);
    };
    COLORREF colour = RGB(channel(image->red_mask), channel(image->green_mask),
                          channel(image->blue_mask));
    XDestroyImage(image);
    return colour;
}

}  // namespace testx
