/*
 * Works out the usable screen area and the frame widths from properties the window manager sets on
 * the root window and on top-level windows. Both functions read them through Cardinals, where an
 * empty result covers a property that is missing or of another type. GetWorkArea then falls back
 * to the whole screen, while FrameExtents first sends a request and polls for the answer, blocking
 * its caller meanwhile.
 */
#include "framework/native/work_area.h"

#include "framework/native/native_window.h"
#include "framework/x11/connection.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace native {
using namespace x11;
namespace {

// A window property of 32-bit cardinals; empty when it is not set.
std::vector<long> Cardinals(Connection* c, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(c->display, window, property, 0, 1024, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib returns format 32 items as an array of long, which takes 8 bytes each on 64-bit
        // Linux, so reading them as int32_t would be wrong.
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) {
        XFree(data);
    }
    return values;
}

// How long the window manager gets to tell the frame of a window not yet shown.
constexpr auto kFrameAnswerWait = std::chrono::milliseconds(300);

}  // namespace

bool GetWorkArea(Rect* area)
{
    Connection* c = Get();
    if (!c || !area) {
        return false;
    }
    // Stored first, so that each later return of true leaves a usable area.
    const Rect screen{0, 0, DisplayWidth(c->display, c->screen), DisplayHeight(c->display, c->screen)};
    *area = screen;
    if (!HasWindowManager()) {
        return true;
    }
    const std::vector<long> desktops = Cardinals(c, c->root, XInternAtom(c->display, "_NET_WORKAREA", False));
    const std::vector<long> current = Cardinals(c, c->root, XInternAtom(c->display, "_NET_CURRENT_DESKTOP", False));
    // Each desktop has four values: desktop 1 starts at index 4. An unset or negative current
    // desktop counts as desktop 0.
    const size_t index = current.size() == 1 && current[0] >= 0 ? size_t(current[0]) * 4 : 0;
    if (index + 4 > desktops.size()) {
        return true;
    }
    // The property holds x, y, width and height: 0, 30, 1920, 1050 becomes the edges 0, 30, 1920,
    // 1080.
    const Rect work{int(desktops[index]), int(desktops[index + 1]), int(desktops[index] + desktops[index + 2]),
                    int(desktops[index + 1] + desktops[index + 3])};
    const Rect inside{std::max(work.left, screen.left), std::max(work.top, screen.top),
                      std::min(work.right, screen.right), std::min(work.bottom, screen.bottom)};
    // A work area that lies outside the screen or is empty leaves the whole screen in place.
    if (inside.left < inside.right && inside.top < inside.bottom) {
        *area = inside;
    }
    return true;
}

Rect FrameExtents(Window window)
{
    Connection* c = Get();
    if (!c || !window || !HasWindowManager()) {
        return Rect{};
    }
    std::vector<long> extents = Cardinals(c, Window(window), c->netFrameExtents);
    if (extents.size() != 4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window);
        event.xclient.message_type = XInternAtom(c->display, "_NET_REQUEST_FRAME_EXTENTS", False);
        event.xclient.format = 32;
        // The request names the window but goes to the root, where the window manager listens with
        // these masks. The property read in the loop below also flushes it to the server.
        XSendEvent(c->display, c->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
        while (extents.size() != 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            extents = Cardinals(c, Window(window), c->netFrameExtents);
        }
    }
    if (extents.size() != 4) {
        return Rect{};
    }
    // The property's order: left, right, top, bottom.
    auto width = [&extents](size_t i) { return int(std::clamp(extents[i], 0L, 10000L)); };
    // Extents of 1, 2, 30, 4 come out as left 1, top 30, right 2, bottom 4.
    return Rect{width(0), width(2), width(1), width(3)};
}

}  // namespace native
