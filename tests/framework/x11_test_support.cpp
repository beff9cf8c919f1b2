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

void FakeMotion(int x, int y) {
    XTestFakeMotionEvent(Connection(), -1, x, y, CurrentTime);
    XSync(Connection(), False);
}

void FakeButton(int button, bool press) {
    XTestFakeButtonEvent(Connection(), unsigned(button), press ? True : False, CurrentTime);
    XSync(Connection(), False);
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
