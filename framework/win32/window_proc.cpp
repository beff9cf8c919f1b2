/*
 * Turns the Win32 messages of the framework's windows into InputEvent records and appends them to
 * one shared queue, so no framework handler runs inside the window procedure. The window class
 * installs WindowProc; each record starts in Event(), gets its message's details and goes through
 * Push(). A map keyed by window handle keeps the size limits and the last reported maximized
 * state; an entry appears on first use and goes at WM_DESTROY. Nothing here takes a lock, so
 * windows, queue and map belong to one thread.
 */
#include "framework/win32/window_proc.h"

#include <windowsx.h>

#include <map>
#include <string>

namespace win32 {
namespace {

using native::InputEvent;

struct WindowState {
    SizeLimits limits;
    // The last state reported, so that WM_WINDOWPOSCHANGED, which also comes for plain moves,
    // queues a record only on a change.
    bool maximized = false;
};

std::map<HWND, WindowState>& States()
{
    static std::map<HWND, WindowState>& states = *new std::map<HWND, WindowState>;
    return states;
}

bool IsTopLevel(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0;
}

InputEvent Event(InputEvent::Kind kind, HWND window)
{
    InputEvent ev;
    ev.kind = kind;
    ev.window = native::Window(window);
    return ev;
}

void Push(const InputEvent& ev)
{
    PendingEvents().push_back(ev);
}

void PushButton(InputEvent::Kind kind, HWND window, int button, WPARAM wParam, LPARAM lParam)
{
    InputEvent ev = Event(kind, window);
    ev.button = button;
    // The macros keep the sign: with the pointer captured, a point left of the client area has a
    // negative x, so a low word of 0xFFFB gives -5.
    ev.x = GET_X_LPARAM(lParam);
    ev.y = GET_Y_LPARAM(lParam);
    ev.keyFlags = unsigned(wParam & 0x1F);
    ev.time = GetMessageTime();
    Push(ev);
}

// The window that holds the pointer while a button is down, as X gives the
// pressed window every motion and the release until all buttons are up. A
// capture someone else holds (the saver's input grab) is left alone.
HWND g_pressedWindow = nullptr;

void CapturePointerOnPress(HWND window)
{
    if (GetCapture() == nullptr) {
        SetCapture(window);
        g_pressedWindow = window;
    }
}

void ReleasePointerWhenAllButtonsUp(WPARAM buttonsHeld)
{
    // On a release the flags no longer hold the button just let go: with left released and right
    // still down they hold MK_RBUTTON, and the capture stays.
    if ((buttonsHeld & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0 && g_pressedWindow != nullptr &&
        GetCapture() == g_pressedWindow) {
        ReleaseCapture();
    }
}

// The window's place and client size; a top-level window's place is the
// corner of its frame on the screen.
void PushConfigure(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    RECT outer{};
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    InputEvent ev = Event(InputEvent::Kind::Configure, window);
    if (IsTopLevel(window)) {
        ev.screen = native::Point{outer.left, outer.top};
        ev.placed = true;
        ev.rect = native::Rect{outer.left, outer.top, outer.left + client.right, outer.top + client.bottom};
    } else {
        // A child's place is in its parent's client area: a screen origin of (130, 240) under a
        // parent whose client area starts at (100, 200) gives (30, 40), and a 50 by 20 child gets
        // the rectangle 30, 40, 80, 60.
        HWND parent = GetParent(window);
        if (parent) {
            ScreenToClient(parent, &origin);
        }
        ev.rect = native::Rect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    }
    Push(ev);
}

void PushMaximizedChange(HWND window)
{
    WindowState& state = States()[window];
    const bool maximized = IsZoomed(window) != FALSE;
    if (maximized != state.maximized) {
        state.maximized = maximized;
        InputEvent ev = Event(InputEvent::Kind::MaximizedChanged, window);
        ev.maximized = maximized;
        Push(ev);
    }
}

// The outer size of a top-level window whose client area is cx by cy.
POINT OuterSize(HWND window, int cx, int cy)
{
    // AdjustWindowRectEx grows the rectangle outwards: 640 by 480 with a frame of 8, 31, 8 and 8
    // becomes -8, -31, 648, 488, an outer size of 656 by 519.
    RECT r{0, 0, cx, cy};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return POINT{r.right - r.left, r.bottom - r.top};
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The begin and end pair marks the area valid, without which Windows would keep
            // sending WM_PAINT; the drawing itself is left to whoever reads the record.
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            InputEvent ev = Event(InputEvent::Kind::Exposed, window);
            ev.rect = native::Rect{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
            if (ev.rect.right > ev.rect.left && ev.rect.bottom > ev.rect.top) {
                Push(ev);
            }
            return 0;
        }
        case WM_ERASEBKGND:
            // The framework erases its windows itself.
            return 1;
        case WM_WINDOWPOSCHANGED:
            // Queued ahead of the geometry: WindowInternals::SetMaximized saves the current
            // rectangle as the normal one, which must happen before the maximized size replaces
            // it. Returning 0 without DefWindowProcW also means that Windows sends no WM_SIZE or
            // WM_MOVE.
            PushMaximizedChange(window);
            PushConfigure(window);
            return 0;
        case WM_GETMINMAXINFO: {
            auto found = States().find(window);
            if (found != States().end() && found->second.limits.minCx > 0) {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                const SizeLimits& limits = found->second.limits;
                const POINT outer = OuterSize(window, limits.minCx, limits.minCy);
                info->ptMinTrackSize = outer;
                if (limits.fixed) {
                    info->ptMaxTrackSize = outer;
                }
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
            CapturePointerOnPress(window);
            PushButton(InputEvent::Kind::ButtonDown, window, 1, wParam, lParam);
            return 0;
        case WM_MBUTTONDOWN:
            CapturePointerOnPress(window);
            PushButton(InputEvent::Kind::ButtonDown, window, 2, wParam, lParam);
            return 0;
        case WM_RBUTTONDOWN:
            CapturePointerOnPress(window);
            PushButton(InputEvent::Kind::ButtonDown, window, 3, wParam, lParam);
            return 0;
        case WM_LBUTTONUP:
            PushButton(InputEvent::Kind::ButtonUp, window, 1, wParam, lParam);
            ReleasePointerWhenAllButtonsUp(wParam);
            return 0;
        case WM_MBUTTONUP:
            PushButton(InputEvent::Kind::ButtonUp, window, 2, wParam, lParam);
            ReleasePointerWhenAllButtonsUp(wParam);
            return 0;
        case WM_RBUTTONUP:
            PushButton(InputEvent::Kind::ButtonUp, window, 3, wParam, lParam);
            ReleasePointerWhenAllButtonsUp(wParam);
            return 0;
        case WM_MOUSEMOVE:
            PushButton(InputEvent::Kind::Motion, window, 0, wParam, lParam);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            InputEvent ev = Event(InputEvent::Kind::KeyDown, window);
            ev.vk = unsigned(wParam);
            // Bit 30 tells that the key was already down, bit 29 that Alt is held.
            ev.repeat = (lParam & (1 << 30)) != 0;
            ev.alt = (lParam & (1 << 29)) != 0;
            Push(ev);
            // The framework decides what Alt and F10 do: no system menu.
            return 0;
        }
        case WM_SYSCHAR:
        case WM_SYSKEYUP:
            return 0;
        case WM_ACTIVATE: {
            if (!IsTopLevel(window)) {
                break;
            }
            if (LOWORD(wParam) == WA_INACTIVE) {
                InputEvent ev = Event(InputEvent::Kind::FocusLost, window);
                HWND other = reinterpret_cast<HWND>(lParam);
                wchar_t name[64] = {};
                ev.otherOurs = other && GetClassNameW(other, name, 64) && std::wstring(name) == WindowClassName();
                Push(ev);
            } else {
                Push(Event(InputEvent::Kind::FocusGained, window));
            }
            // DefWindowProcW still runs, as it gives an activated window the keyboard focus.
            break;
        }
        case WM_SETCURSOR:
            // The default handling offers this message to the parent first, so the handle check
            // keeps a parent from setting its own cursor over a child. The cursor handle lives in
            // GWLP_USERDATA; with none, the class arrow applies.
            if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window) {
                if (HCURSOR cursor = reinterpret_cast<HCURSOR>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                    SetCursor(cursor);
                    return TRUE;
                }
            }
            break;
        case WM_CAPTURECHANGED:
            // Released, or taken by another window (the saver's grab).
            if (window == g_pressedWindow) {
                g_pressedWindow = nullptr;
            }
            return 0;
        case WM_CLOSE:
            Push(Event(InputEvent::Kind::CloseRequest, window));
            return 0;
        case WM_DESTROY:
            Push(Event(InputEvent::Kind::Destroyed, window));
            // Windows can reuse a handle, so a later window must not inherit these limits.
            States().erase(window);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

const wchar_t* WindowClassName()
{
    // The static initializer registers the class once. No CS_DBLCLKS is set, so the second press
    // of a double-click comes as an ordinary button-down.
    static const wchar_t* name = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"HarnobelFrameworkWindow";
        RegisterClassExW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

std::vector<native::InputEvent>& PendingEvents()
{
    static std::vector<native::InputEvent>& events = *new std::vector<native::InputEvent>;
    return events;
}

void SetSizeLimits(HWND window, const SizeLimits& limits)
{
    // Applies from the next WM_GETMINMAXINFO; the window is not resized here.
    States()[window].limits = limits;
}

}  // namespace win32
