/*
 * Plays the part of a second X client for the window tests: it makes foreign windows, fakes input
 * through XTest, and reads pixels and window state back from the server. All of it shares one
 * connection, separate from the framework's, and most helpers end in XSync so that the server has
 * carried out their requests before the test goes on. Helpers that depend on the stacking order
 * grab the server, which holds up all other clients until it is let go. HaveDisplay has to be true
 * before the others are called, as they use the connection unchecked.
 */
#include "tests/framework/x11_test_support.h"

#include "tests/support/run_until.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace testx {
namespace {

Display* Connection()
{
    // Opened on the first call and kept for the whole run; a failure is kept too, so later calls
    // do not try again.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

bool HaveDisplay()
{
    return Connection() != nullptr;
}

HWND CreateForeignWindow(int width, int height)
{
    Display* d = Connection();
    Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, unsigned(width), unsigned(height), 0, 0, 0);
    XMapWindow(d, window);
    XSync(d, False);
    return HWND(window);
}

void DestroyForeignWindow(HWND window)
{
    XDestroyWindow(Connection(), Window(window));
    XSync(Connection(), False);
}

void ResizeForeignWindow(HWND window, int width, int height)
{
    XResizeWindow(Connection(), Window(window), unsigned(width), unsigned(height));
    XSync(Connection(), False);
}

// The position is relative to the parent window; right and bottom are position plus size. False
// when the window no longer exists.
bool GetWindowGeometry(HWND window, RECT* rect)
{
    Display* d = Connection();
    XSync(d, False);
    // Xlib's default handler ends the program on an error such as a vanished window. The handler
    // is shared by the whole process, so the XSync before it leaves earlier errors to the old one,
    // and the XSync after the query collects its errors before the old one returns.
    auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    const Status ok = XGetWindowAttributes(d, Window(window), &attributes);
    XSync(d, False);
    XSetErrorHandler(previous);
    if (!ok) {
        return false;
    }
    *rect = RECT{attributes.x, attributes.y, attributes.x + attributes.width, attributes.y + attributes.height};
    return true;
}

void FocusForeignWindow(HWND window)
{
    XSetInputFocus(Connection(), Window(window), RevertToParent, CurrentTime);
    XSync(Connection(), False);
}

// The point is in screen coordinates, not relative to the window. The grab keeps other clients
// from raising a window between the raise and the clicks; the -1 stands for the screen the pointer
// is on.
void ClickOnTop(HWND topLevel, int x, int y, int clicks)
{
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

void PressKeysOnTop(HWND topLevel, std::initializer_list<const char*> keys)
{
    Display* d = Connection();
    XGrabServer(d);
    XRaiseWindow(d, Window(topLevel));
    // Setting the focus again would send the window a focus change.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    if (focus != Window(topLevel)) {
        XSetInputFocus(d, Window(topLevel), RevertToParent, CurrentTime);
    }
    std::vector<KeyCode> codes;
    for (const char* key : keys) {
        // A keycode names a key, not its shifted sign: "A" and "a" commonly give the same code, so
        // a capital needs "Shift_L" before it in the list.
        codes.push_back(XKeysymToKeycode(d, XStringToKeysym(key)));
    }
    for (KeyCode code : codes) {
        XTestFakeKeyEvent(d, code, True, CurrentTime);
    }
    // Released in reverse, as a hand does: {"Control_L", "c"} gives Control down, c down, c up,
    // Control up.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        XTestFakeKeyEvent(d, *code, False, CurrentTime);
    }
    XUngrabServer(d);
    XSync(d, False);
}

// Goes to whichever window has the focus; nothing is raised or focused first.
void PressKey(const char* key)
{
    Display* d = Connection();
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(key));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

// Finds out by trying: the server answers AlreadyGrabbed when another client holds the device. A
// grab that succeeds is given back at once, and the ungrab calls do not touch another client's
// grab.
bool InputGrabbedElsewhere()
{
    Display* d = Connection();
    const Window root = DefaultRootWindow(d);
    const int pointer =
        XGrabPointer(d, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    const int keyboard = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    return pointer == AlreadyGrabbed || keyboard == AlreadyGrabbed;
}

HWND ScreenRoot()
{
    return HWND(DefaultRootWindow(Connection()));
}

void MovePointer(int x, int y)
{
    Display* d = Connection();
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
}

namespace {

bool IsTopmost(Display* d, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        return false;
    }
    bool top = false;
    // Children come bottom to top: ours must be the last one that is mapped.
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes attributes{};
        // Unmapped windows above do not count. With A and B mapped and C unmapped on top, C is
        // skipped and B decides: true for B, false for A.
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable) {
            continue;
        }
        top = children[i] == window;
        break;
    }
    if (children) {
        XFree(children);
    }
    return top;
}

}  // namespace

// Raises the window, lets it redraw, then checks under a grab that it is still on top, up to 20
// times. The redraw has to come before the grab, since the server holds back other connections
// during it; for the same reason `check` must not wait on the framework's connection. True means
// that `check` ran, once, not what it found.
bool CheckOnTop(HWND topLevel, const std::function<bool()>& redraw, const std::function<void()>& check)
{
    Display* d = Connection();
    for (int attempt = 0; attempt < 20; ++attempt) {
        XRaiseWindow(d, Window(topLevel));
        XSync(d, False);
        if (!::RunUntil(redraw)) {
            continue;
        }
        XGrabServer(d);
        bool top = IsTopmost(d, Window(topLevel));
        if (top) {
            check();
        }
        XUngrabServer(d);
        XSync(d, False);
        if (top) {
            return true;
        }
    }
    return false;
}

bool WaitViewable(HWND window)
{
    return ::RunUntil([window] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(Connection(), Window(window), &attributes) && attributes.map_state == IsViewable;
    });
}

namespace {

// The colour (0x00BBGGRR) of pixel (x, y) of an image read from the server.
COLORREF ImageColour(XImage* image, int x, int y)
{
    const unsigned long pixel = XGetPixel(image, x, y);
    // Moves the mask down to bit 0 and the pixel by as much: mask 0xFF00 gives shift 8, so pixel
    // 0x123456 yields 0x34. A mask of 0 yields 0.
    auto channel = [pixel](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return uint8_t((pixel >> shift) & mask);
    };
    return RGB(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
}

}  // namespace

COLORREF ServerPixel(HWND window, int x, int y)
{
    XImage* image = XGetImage(Connection(), Window(window), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        // No real colour has this value, as RGB leaves the top byte 0.
        return 0xFFFFFFFF;
    }
    const COLORREF colour = ImageColour(image, 0, 0);
    XDestroyImage(image);
    return colour;
}

std::vector<COLORREF> ServerPixels(HWND window, int width, int height)
{
    XImage* image =
        XGetImage(Connection(), Window(window), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) {
        return {};
    }
    std::vector<COLORREF> colours;
    colours.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row by row from the top: pixel (x, y) lands at y * width + x.
            colours.push_back(ImageColour(image, x, y));
        }
    }
    XDestroyImage(image);
    return colours;
}

}  // namespace testx

namespace testx {

// Asks as a window manager does when the user closes a window: the window is not destroyed here,
// its program decides. With an empty event mask the server sends the event to the client that
// created the window.
void SendCloseRequest(HWND topLevel)
{
    Display* d = Connection();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(topLevel);
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, Window(topLevel), False, NoEventMask, &event);
    XSync(d, False);
}

bool SaveScreenshot(HWND window, const char* path)
{
    Display* d = Connection();
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, Window(window), &attributes)) {
        return false;
    }
    int w = attributes.width;
    int h = attributes.height;
    XImage* image = XGetImage(d, Window(window), 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            // Rows are packed without padding: at width 100, pixel (2, 1) starts at (100 + 2) * 3
            // = 306.
            unsigned char* out = &rgb[(size_t(y) * w + x) * 3];
            out[0] = (p >> 16) & 0xFF;
            out[1] = (p >> 8) & 0xFF;
            out[2] = p & 0xFF;
        }
    }
    XDestroyImage(image);
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a nonzero value, so a failure in any png
    // call below ends in this block.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, &rgb[size_t(y) * w * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(file) == 0;
}

}  // namespace testx
