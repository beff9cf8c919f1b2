/*
 * Takes the pointer and keyboard for one window, hiding the cursor, and gives both back on
 * release. A grab holds both devices or fails with neither held.
 */
#include "framework/native/input_grab.h"

#include "framework/x11/connection.h"

namespace framework {
namespace {

// A cursor with no visible pixel.
Cursor CreateBlankCursor(x11::Connection* c)
{
    const char empty = 0;
    Pixmap blank = XCreateBitmapFromData(c->display, c->root, &empty, 1, 1);
    XColor black{};
    // The bitmap is also the mask, and its single 0 bit leaves the pixel undrawn, so black never
    // shows.
    Cursor cursor = XCreatePixmapCursor(c->display, blank, blank, &black, &black, 0, 0);
    XFreePixmap(c->display, blank);
    return cursor;
}

}  // namespace

bool GrabInput(uintptr_t window)
{
    x11::Connection* c = x11::Get();
    if (!c || !window) {
        return false;
    }
    // The server keeps the cursor for as long as the window and the grab use it.
    const Cursor blank = CreateBlankCursor(c);
    XDefineCursor(c->display, Window(window), blank);
    // Owner events are False, so pointer events go to this window in its coordinates, even from
    // outside it; None leaves the pointer unconfined.
    const int pointer =
        XGrabPointer(c->display, Window(window), False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, blank, CurrentTime);
    XFreeCursor(c->display, blank);
    if (pointer != GrabSuccess) {
        return false;
    }
    if (XGrabKeyboard(c->display, Window(window), False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
        XUngrabPointer(c->display, CurrentTime);
        return false;
    }
    return true;
}

void ReleaseInputGrab()
{
    x11::Connection* c = x11::Get();
    if (!c) {
        return;
    }
    XUngrabKeyboard(c->display, CurrentTime);
    XUngrabPointer(c->display, CurrentTime);
    // Ungrab requests have no reply to wait for, so without the flush they could linger in Xlib's
    // buffer.
    XFlush(c->display);
}

}  // namespace framework
