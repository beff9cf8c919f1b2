/*
 * Implements the window operations on Win32 handles, which travel through the native interface as
 * Window values. Windows are created hidden, and SetVisible shows them. Two tables keyed by handle
 * hold what must outlast a call: requests to maximise made while hidden, and the icons made here;
 * DestroyNativeWindow clears both. Positions of top-level windows refer to the outer frame but
 * sizes to the client area, so creation and MoveResize add the frame to the size.
 */
#include "framework/native/native_window.h"

#include "framework/win32/argb_icon.h"
#include "framework/win32/wide_text.h"
#include "framework/win32/window_proc.h"

#include <algorithm>
#include <map>
#include <set>

namespace native {
namespace {

HWND Handle(Window window)
{
    return reinterpret_cast<HWND>(window);
}

// Top-level windows asked to be maximised while hidden: they show maximised.
std::set<HWND>& MaximizeOnShow()
{
    // Allocated once and never destroyed, so it can still be used while static objects are torn
    // down at exit.
    static std::set<HWND>& windows = *new std::set<HWND>;
    return windows;
}

// The icons made for each window, destroyed with it.
std::map<HWND, HICON>& Icons()
{
    static std::map<HWND, HICON>& icons = *new std::map<HWND, HICON>;
    return icons;
}

DWORD Style(HWND window)
{
    return DWORD(GetWindowLongPtrW(window, GWL_STYLE));
}

// The outer rectangle of a top-level window whose frame's corner is at
// (x, y) and whose client area is cx by cy.
RECT OuterRect(HWND window, int x, int y, int cx, int cy)
{
    RECT r{0, 0, cx, cy};
    AdjustWindowRectEx(&r, Style(window), FALSE, DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // If the frame widens an 800 by 600 client area to (-8, -31, 808, 608), the outer size is 816
    // by 639, placed with its corner at (x, y).
    return RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

}  // namespace

Window CreateNativeWindow(const WindowOptions& options)
{
    HWND parent = Handle(options.parent);
    if (parent && !IsWindow(parent)) {
        return 0;
    }
    // The desktop as parent counts as none, which gives a top-level window.
    const bool child = parent && parent != GetDesktopWindow();
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    if (child) {
        style |= WS_CHILD;
    } else if (options.decorated && !options.fullScreen) {
        style |= WS_OVERLAPPEDWINDOW;
    } else {
        style |= WS_POPUP;
    }
    if (options.topmost || options.fullScreen) {
        exStyle |= WS_EX_TOPMOST;
    }
    int x = options.rect.left;
    int y = options.rect.top;
    // An empty or inverted rectangle still gives a client area of at least 1 by 1.
    int cx = std::max<int>(1, options.rect.right - options.rect.left);
    int cy = std::max<int>(1, options.rect.bottom - options.rect.top);
    // Child windows get no frame here, so their size is used as it is.
    if (!child) {
        RECT r{0, 0, cx, cy};
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
        cx = r.right - r.left;
        cy = r.bottom - r.top;
    }
    HWND window = CreateWindowExW(exStyle, win32::WindowClassName(), L"", style, x, y, cx, cy, child ? parent : nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    return Window(window);
}

void DestroyNativeWindow(Window window)
{
    HWND hwnd = Handle(window);
    // The window goes before its icon, so the icon is not destroyed while the window still shows
    // it.
    DestroyWindow(hwnd);
    MaximizeOnShow().erase(hwnd);
    auto icon = Icons().find(hwnd);
    if (icon != Icons().end()) {
        DestroyIcon(icon->second);
        Icons().erase(icon);
    }
}

void SetVisible(Window window, bool visible)
{
    HWND hwnd = Handle(window);
    if (!visible) {
        ShowWindow(hwnd, SW_HIDE);
        return;
    }
    // erase reports whether a request was waiting and also uses it up, so a later hide and show
    // does not maximise again.
    const bool maximize = MaximizeOnShow().erase(hwnd) > 0;
    ShowWindow(hwnd, maximize ? SW_SHOWMAXIMIZED : SW_SHOW);
}

void MoveResize(Window window, const Rect& rect)
{
    HWND hwnd = Handle(window);
    const int cx = std::max<int>(1, rect.right - rect.left);
    const int cy = std::max<int>(1, rect.bottom - rect.top);
    RECT outer{rect.left, rect.top, rect.left + cx, rect.top + cy};
    if (!(Style(hwnd) & WS_CHILD)) {
        outer = OuterRect(hwnd, rect.left, rect.top, cx, cy);
    }
    // Neither the stacking order nor the active window changes.
    SetWindowPos(hwnd, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void RaiseWindow(Window window)
{
    SetWindowPos(Handle(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SetTitle(Window window, const std::string& title)
{
    SetWindowTextW(Handle(window), win32::Widen(title).c_str());
}

void SetIcon(Window window, const ArgbImage& icon)
{
    HWND hwnd = Handle(window);
    HICON made = win32::CreateArgbIcon(icon);
    // The new icon is installed in both sizes before the old one is destroyed. An empty image
    // makes a null icon, which takes the window's icon away.
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, LPARAM(made));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, LPARAM(made));
    HICON& kept = Icons()[hwnd];
    if (kept) {
        DestroyIcon(kept);
    }
    kept = made;
}

void SetCursor(Window window, Cursor cursor)
{
    // The window procedure shows it while the pointer is over the window.
    SetWindowLongPtrW(Handle(window), GWLP_USERDATA, LONG_PTR(cursor));
}

void SetMaximized(Window window, bool maximized)
{
    HWND hwnd = Handle(window);
    // Showing a hidden window maximised would reveal it too early, so the wish is stored for
    // SetVisible; a later call with false withdraws it.
    if (!IsWindowVisible(hwnd)) {
        if (maximized) {
            MaximizeOnShow().insert(hwnd);
        } else {
            MaximizeOnShow().erase(hwnd);
        }
        return;
    }
    ShowWindow(hwnd, maximized ? SW_MAXIMIZE : SW_RESTORE);
}

void SetMinimumSize(Window window, int cx, int cy)
{
    win32::SetSizeLimits(Handle(window), win32::SizeLimits{cx, cy, false});
}

void SetFixedSize(Window window, int cx, int cy)
{
    HWND hwnd = Handle(window);
    win32::SetSizeLimits(hwnd, win32::SizeLimits{cx, cy, true});
    // Without the sizing border and the maximise box the user has no handle for changing the size.
    SetWindowLongPtrW(hwnd, GWL_STYLE, LONG_PTR(Style(hwnd) & ~DWORD(WS_THICKFRAME | WS_MAXIMIZEBOX)));
    // Windows caches the frame, so a style change needs SWP_FRAMECHANGED to take effect; position,
    // size and order stay.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool HasWindowManager()
{
    return true;
}

void SetInputFocus(Window window)
{
    SetFocus(Handle(window));
}

void SetTransientFor(Window window, Window owner)
{
    if (owner) {
        // For a top-level window this slot sets the owner, not a parent. A zero owner leaves the
        // present one in place.
        SetWindowLongPtrW(Handle(window), GWLP_HWNDPARENT, LONG_PTR(owner));
    }
}

bool GetClientSize(Window window, int* cx, int* cy)
{
    HWND hwnd = Handle(window);
    RECT r{};
    // On failure the outputs keep their values. A client rectangle starts at (0, 0), so right and
    // bottom are the size.
    if (!window || !IsWindow(hwnd) || !GetClientRect(hwnd, &r)) {
        return false;
    }
    *cx = r.right;
    *cy = r.bottom;
    return true;
}

Point ClientToScreen(Window window, Point point)
{
    POINT p{point.x, point.y};
    ::ClientToScreen(Handle(window), &p);
    return Point{p.x, p.y};
}

Window GetRootWindow()
{
    return Window(GetDesktopWindow());
}

bool GetScreenSize(int* cx, int* cy)
{
    *cx = GetSystemMetrics(SM_CXSCREEN);
    *cy = GetSystemMetrics(SM_CYSCREEN);
    return *cx > 0 && *cy > 0;
}

int GetScreenDepth()
{
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return depth;
}

bool GetCursorPos(Point* point)
{
    POINT p{};
    if (!::GetCursorPos(&p)) {
        return false;
    }
    *point = Point{p.x, p.y};
    return true;
}

void Flush()
{
    // GDI batches drawing calls per thread; this carries out those still waiting.
    GdiFlush();
}

}  // namespace native
