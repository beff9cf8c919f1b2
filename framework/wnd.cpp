/*
 * Implements CWnd, an MFC-style window class, over the native window layer. A registry shared by
 * the whole program holds the live windows, wrappers of foreign ones, the focus and the message
 * being handled. SendMessage records the message and calls WindowProc, which unpacks it for an
 * On... handler; the default handlers, OnCommand apart, call Default(), which replays the recorded
 * message into DefWindowProc. Creation registers the window before WM_CREATE goes out, and
 * destruction unregisters it after WM_DESTROY. Invalidation only gathers a rectangle, which
 * BeginPaint later takes. A handler may destroy its window, so callers often recheck the handle.
 */
#include "framework/wnd.h"

#include "framework/app.h"
#include "framework/cursor.h"
#include "framework/dc.h"
#include "framework/message_loop.h"
#include "framework/native/native_window.h"
#include "framework/native/work_area.h"
#include "framework/native_conversions.h"
#include "framework/window_internals.h"
#include "framework/wnd_class.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The message being handled, for Default(); kept apart from the window so a
// handler may delete its window.
struct CurrentMessage {
    // Only compared with the calling window, so it may point to a window already deleted.
    CWnd* wnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The program's windows and the state that spans them.
struct WindowRegistry {
    // Live windows in creation order.
    std::vector<CWnd*> windows;
    // Wrappers of foreign windows, kept until the program ends.
    std::map<HWND, std::unique_ptr<CWnd>> foreign;
    HWND focus = 0;
    CurrentMessage current;
};

// Never destroyed, so window objects that outlive main() (globals, statics)
// can still unregister safely.
WindowRegistry& Registry()
{
    static WindowRegistry& registry = *new WindowRegistry;
    return registry;
}

CPoint PointOf(LPARAM lParam)
{
    // Both halves are read as signed 16-bit values, so points left of or above the window stay
    // negative.
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

}  // namespace

// ---- registry -------------------------------------------------------------

CWnd* WindowInternals::Find(HWND hWnd)
{
    if (!hWnd) {
        return nullptr;
    }
    for (CWnd* wnd : Registry().windows) {
        if (wnd->m_hWnd == hWnd) {
            return wnd;
        }
    }
    return nullptr;
}

bool WindowInternals::IsOurs(HWND hWnd)
{
    return Find(hWnd) != nullptr;
}

const std::vector<CWnd*>& WindowInternals::All()
{
    // This is the live list: a handler that creates or destroys a window changes it under a caller
    // who is walking it.
    return Registry().windows;
}

void WindowInternals::Invalidate(CWnd& wnd, const RECT& rect, bool erase)
{
    int cx = wnd.m_rect.right - wnd.m_rect.left;
    int cy = wnd.m_rect.bottom - wnd.m_rect.top;
    // Clips to the window, then widens the pending area to one bounding rectangle. In a 100 by 80
    // window, {90, 70, 150, 120} clips to {90, 70, 100, 80}; joined with a pending {0, 0, 10, 10}
    // it becomes {0, 0, 100, 80}.
    const CRect clipped = CRect(rect).Intersection(RECT{0, 0, cx, cy});
    if (clipped.IsRectEmpty()) {
        return;
    }
    wnd.m_invalid = CRect(wnd.m_invalid).Union(clipped);
    wnd.m_erase = wnd.m_erase || erase;
}

bool WindowInternals::NeedsPaint(const CWnd& wnd)
{
    if (CRect(wnd.m_invalid).IsRectEmpty()) {
        return false;
    }
    // One hidden ancestor is enough to hold painting back; the pending area stays for when it is
    // shown. A parent that GetParent cannot find ends the walk and does not block.
    for (const CWnd* w = &wnd; w; w = w->GetParent()) {
        if (!w->m_visible && !w->m_foreign) {
            return false;
        }
    }
    return true;
}

void WindowInternals::Validate(CWnd& wnd)
{
    wnd.m_invalid = RECT{};
    wnd.m_erase = false;
}

void WindowInternals::SetMaximized(CWnd& wnd, bool maximized)
{
    // Saves the rectangle only on the change to maximized; a repeated call would store the
    // maximized one as normal. It must therefore run before ApplyGeometry brings the new size.
    if (maximized && !wnd.m_maximized) {
        wnd.m_normalRect = wnd.m_rect;
    }
    wnd.m_maximized = maximized;
}

HWND WindowInternals::FocusWindow()
{
    return Registry().focus;
}

void WindowInternals::SetFocusWindow(HWND hWnd)
{
    // Only records the handle. CWnd::SetFocus is the one that also sends WM_KILLFOCUS and
    // WM_SETFOCUS.
    Registry().focus = hWnd;
}

// ---- creation and destruction -------------------------------------------

CWnd::~CWnd()
{
    // The derived part is already gone here, so WM_DESTROY and PostNcDestroy reach CWnd's own
    // versions, not overrides. A wrapper does not own its foreign window and leaves it alone.
    if (m_hWnd && !m_foreign) {
        DestroyImpl(false);
    }
    delete m_paintDC;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (CWnd* ours = WindowInternals::Find(hWnd)) {
        return ours;
    }
    auto found = Registry().foreign.find(hWnd);
    int cx = 0;
    int cy = 0;
    // The size query serves as a check that the foreign window still exists; the size itself is
    // not used.
    if (!native::GetClientSize(hWnd, &cx, &cy)) {
        if (found != Registry().foreign.end()) {
            // The wrapper stays in the map, since callers may still hold the pointer; without a
            // handle it refuses messages.
            found->second->m_hWnd = 0;
        }
        return nullptr;
    }
    if (found != Registry().foreign.end()) {
        return found->second.get();
    }
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hWnd;
    wrapper->m_foreign = true;
    wrapper->m_visible = true;
    CWnd* result = wrapper.get();
    Registry().foreign[hWnd] = std::move(wrapper);
    return result;
}

CWnd* CWnd::GetDesktopWindow()
{
    const HWND root = native::GetRootWindow();
    return root ? FromHandle(root) : nullptr;
}

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    // WS_CHILD is forced, so a null parent makes CreateWindowImpl fail.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_hWnd) {
        return FALSE;
    }
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : 0;
    cs.id = nID;
    // An override may change the fields of cs or return FALSE to stop; the native window is built
    // from cs as it stands afterwards.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    return CreateWindowImpl(cs);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::CreateWindowImpl(CREATESTRUCT& cs)
{
    if ((cs.style & WS_CHILD) && !cs.hwndParent) {
        return FALSE;
    }
    const WndClass* cls = cs.lpszClass ? FindWndClass(cs.lpszClass) : nullptr;
    // A missing or unknown class name falls back to a plain class with double-clicks and the arrow
    // cursor.
    if (!cls) {
        cls = FindWndClass(AfxRegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW)));
    }

    native::WindowOptions options;
    options.parent = (cs.style & WS_CHILD) ? cs.hwndParent : 0;
    options.rect = native::Rect{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    // WS_CAPTION is more than one bit, so the whole mask is compared: a popup with just WS_BORDER
    // stays undecorated.
    options.decorated = !(cs.style & WS_POPUP) || (cs.style & WS_CAPTION) == WS_CAPTION;
    options.topmost = (cs.dwExStyle & WS_EX_TOPMOST) != 0;
    int screenX = 0;
    int screenY = 0;
    // Full screen means an undecorated top-level window that covers the whole screen: on 1920 by
    // 1080, a popup at (0, 0) of 1920 by 1080 qualifies, one of 1919 by 1080 does not.
    options.fullScreen = !options.parent && !options.decorated && native::GetScreenSize(&screenX, &screenY) &&
                         cs.x <= 0 && cs.y <= 0 && cs.x + cs.cx >= screenX && cs.y + cs.cy >= screenY;
    HWND hWnd = native::CreateNativeWindow(options);
    if (!hWnd) {
        return FALSE;
    }

    m_hWnd = hWnd;
    m_style = cs.style & ~WS_VISIBLE;
    m_exStyle = cs.dwExStyle;
    m_nID = cs.id;
    m_hWndParent = cs.hwndParent;
    m_class = cls;
    m_text = cs.lpszName ? cs.lpszName : "";
    m_rect = FromNative(options.rect);
    m_normalRect = m_rect;
    // Registered before WM_CREATE, so that child windows made in OnCreate can find their parent by
    // handle.
    Registry().windows.push_back(this);
    if (!(cs.style & WS_CHILD)) {
        native::SetTitle(hWnd, m_text);
        native::SetIcon(hWnd, ImageOf(cls->icon));
        if (cs.hwndParent) {
            native::SetTransientFor(hWnd, cs.hwndParent);
        }
    }
    native::SetCursor(hWnd, NativeCursor(cls->cursor));

    // A result of -1 from OnCreate undoes the creation, and the window then gets WM_DESTROY as
    // well.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyImpl(false);
        return FALSE;
    }
    // OnCreate may have destroyed the window without returning -1.
    if (!m_hWnd) {
        return FALSE;
    }
    // ApplyGeometry reports changes only, so the first size and place are sent here.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cs.cx, cs.cy));
    SendMessage(WM_MOVE, 0, MAKELPARAM(cs.x, cs.y));
    if (m_hWnd && (cs.style & WS_VISIBLE)) {
        ShowWindow(SW_SHOW);
    }
    return m_hWnd != 0;
}

BOOL CWnd::DestroyWindow()
{
    return m_foreign ? FALSE : DestroyImpl(false);
}

// Tears the window down in a fixed order: WM_DESTROY while the handle and children still work,
// then the children, the registry entry, the native window and the handle. With nativeGone true
// the native window is already gone, or goes with its parent's, and is not destroyed here.
BOOL CWnd::DestroyImpl(bool nativeGone)
{
    if (!m_hWnd) {
        return FALSE;
    }
    HWND hWnd = m_hWnd;
    if (Registry().focus == hWnd) {
        Registry().focus = 0;
    }
    SendMessage(WM_DESTROY);
    // Children follow their parent, as X destroys subwindows with it.
    std::vector<CWnd*> children;
    // Collected first, because destroying a child erases it from the list being walked. Owned
    // top-level windows have the same m_hWndParent but lack WS_CHILD and are left out.
    for (CWnd* wnd : Registry().windows) {
        if (wnd->m_hWndParent == hWnd && (wnd->m_style & WS_CHILD)) {
            children.push_back(wnd);
        }
    }
    for (CWnd* child : children) {
        if (WindowInternals::Find(child->m_hWnd) == child) {
            child->DestroyImpl(true);
        }
    }
    std::erase(Registry().windows, this);
    framework::ForgetWindow(hWnd);
    if (!nativeGone) {
        native::DestroyNativeWindow(hWnd);
    }
    native::Flush();
    m_hWnd = 0;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        // The main window going away ends the program.
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // An override may delete the object here, so no member is touched afterwards.
    PostNcDestroy();
    return TRUE;
}

// ---- messages ---------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd) {
        return 0;
    }
    // Messages nest, as when a handler sends one to another window, so the outer one is saved and
    // put back for its Default(). Nothing after WindowProc reads a member, which lets a handler
    // delete the window.
    CurrentMessage saved = Registry().current;
    Registry().current = CurrentMessage{this, message, wParam, lParam};
    LRESULT result = WindowProc(message, wParam, lParam);
    Registry().current = saved;
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd) {
        return FALSE;
    }
    framework::PostToQueue(m_hWnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    framework::PostToQueue(0, WM_QUIT, WPARAM(nExitCode), 0);
}

LRESULT CWnd::Default()
{
    const CurrentMessage& current = Registry().current;
    // Outside a handler, or on a window other than the one being handled, there is no message to
    // replay.
    if (current.wnd != this) {
        return 0;
    }
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_SIZE:
            OnSize(UINT(wParam), LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam)));
            return 0;
        case WM_MOVE:
            OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_RBUTTONUP:
            OnRButtonUp(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_MBUTTONDOWN:
            OnMButtonDown(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_MBUTTONUP:
            OnMButtonUp(UINT(wParam), PointOf(lParam));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam), UINT(LOWORD(lParam)), UINT(HIWORD(lParam)));
            return 0;
        case WM_SYSKEYDOWN:
            OnSysKeyDown(UINT(wParam), UINT(LOWORD(lParam)), UINT(HIWORD(lParam)));
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(FromHandle(HWND(wParam)));
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(FromHandle(HWND(wParam)));
            return 0;
        case WM_ACTIVATE:
            OnActivate(UINT(LOWORD(wParam)), FromHandle(HWND(lParam)), BOOL(HIWORD(wParam)));
            return 0;
        case WM_NCACTIVATE:
            return OnNcActivate(BOOL(wParam));
        case WM_ACTIVATEAPP:
            OnActivateApp(BOOL(wParam), DWORD(lParam));
            return 0;
        case WM_SYSCOMMAND:
            OnSysCommand(UINT(wParam), lParam);
            return 0;
        case WM_COMMAND:
            // OnCommand returns FALSE for a command it did not handle, which then gets the default
            // treatment; this is why its base version does not call Default().
            return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
        default:
            return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_CLOSE:
            // The last step of closing: SC_CLOSE sends WM_CLOSE, and an OnClose that does not call
            // Default() keeps the window open.
            DestroyWindow();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Even with nothing to draw, the pair erases the background if asked to and clears the
            // pending area.
            BeginPaint(&ps);
            EndPaint(&ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            const WndClass* cls = m_class;
            auto* dc = reinterpret_cast<CDC*>(wParam);
            if (!cls || !cls->background || !dc) {
                // Zero tells BeginPaint that nothing was erased, and it sets fErase for the
                // painter.
                return 0;
            }
            RECT client;
            GetClientRect(&client);
            dc->FillSolidRect(&client, cls->background->color);
            return 1;
        }
        case WM_NCACTIVATE:
            return TRUE;
        case WM_SYSCOMMAND:
            if ((wParam & SC_COMMAND_MASK) == SC_CLOSE) {
                SendMessage(WM_CLOSE);
            }
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4) {
                // Alt+F4 closes the top-level window, whichever child has the focus.
                CWnd* top = this;
                while ((top->m_style & WS_CHILD) && top->GetParent()) {
                    top = top->GetParent();
                }
                top->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
            }
            return 0;
        default:
            return 0;
    }
}

// The handlers from here on, OnCommand apart, ignore their parameters, because Default() replays
// the recorded ones; an override that changes an argument does not change what Default() sees. The
// zero returned here lets creation go on.
int CWnd::OnCreate(LPCREATESTRUCT)
{
    return int(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return BOOL(Default());
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
BOOL CWnd::OnNcActivate(BOOL)
{
    return BOOL(Default());
}
void CWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}
BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

// ---- geometry, visibility, focus ---------------------------------------

void CWnd::ApplyGeometry(const RECT& rect)
{
    // Records a rectangle and reports only what differs: from {0, 0, 100, 100} to {10, 0, 110,
    // 100} is a move without a WM_SIZE. A repeat of the same rectangle sends nothing. The native
    // window is not moved here.
    bool moved = rect.left != m_rect.left || rect.top != m_rect.top;
    bool sized = (rect.right - rect.left) != (m_rect.right - m_rect.left) ||
                 (rect.bottom - rect.top) != (m_rect.bottom - m_rect.top);
    m_rect = rect;
    // While maximized, the normal rectangle keeps the place to return to.
    if (!m_maximized) {
        m_normalRect = rect;
    }
    int cx = rect.right - rect.left;
    int cy = rect.bottom - rect.top;
    HWND self = m_hWnd;
    if (sized && m_class && (m_class->style & (CS_HREDRAW | CS_VREDRAW))) {
        WindowInternals::Invalidate(*this, RECT{0, 0, cx, cy}, true);
    }
    if (moved) {
        SendMessage(WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    }
    // The WM_MOVE handler may have destroyed the window.
    if (sized && m_hWnd == self) {
        SendMessage(WM_SIZE, m_maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(cx, cy));
    }
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    BOOL wasVisible = m_visible ? TRUE : FALSE;
    if (!m_hWnd || m_foreign) {
        return wasVisible;
    }
    if (nCmdShow == SW_HIDE) {
        if (m_visible) {
            native::SetVisible(m_hWnd, false);
        }
        m_visible = false;
        return wasVisible;
    }
    if (nCmdShow == SW_SHOWMAXIMIZED && !(m_style & WS_CHILD)) {
        if (!m_maximized) {
            m_normalRect = m_rect;
        }
        m_maximized = true;
        native::SetMaximized(m_hWnd, true);
        int cx = 0;
        int cy = 0;
        if (!native::HasWindowManager() && native::GetScreenSize(&cx, &cy)) {
            // Without a window manager the program maximises itself.
            native::MoveResize(m_hWnd, native::Rect{0, 0, cx, cy});
            ApplyGeometry(RECT{0, 0, cx, cy});
        }
    }
    if (!m_visible) {
        m_visible = true;
        native::SetVisible(m_hWnd, true);
        Invalidate(TRUE);
    }
    return wasVisible;
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_hWnd || m_foreign) {
        return FALSE;
    }
    RECT rect = m_rect;
    if (!(nFlags & SWP_NOMOVE)) {
        // The far edges are moved first, since they need the old left and top. From {10, 20, 110,
        // 70}, x = 30 and y = 40 give {30, 40, 130, 90}; cx = 200 and cy = -5 then give {30, 40,
        // 230, 40}, a negative size counting as 0.
        rect.right = x + (rect.right - rect.left);
        rect.bottom = y + (rect.bottom - rect.top);
        rect.left = x;
        rect.top = y;
    }
    if (!(nFlags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
    }
    if (rect.left != m_rect.left || rect.top != m_rect.top || rect.right != m_rect.right ||
        rect.bottom != m_rect.bottom) {
        native::MoveResize(m_hWnd, ToNative(rect));
        HWND self = m_hWnd;
        ApplyGeometry(rect);
        // A move or size handler destroyed the window; nothing is left to raise or show.
        if (m_hWnd != self) {
            return TRUE;
        }
    }
    // A null pWndInsertAfter stands for the top; any other window leaves the order as it is.
    if (!(nFlags & SWP_NOZORDER) && !pWndInsertAfter) {
        native::RaiseWindow(m_hWnd);
    }
    if (nFlags & SWP_SHOWWINDOW) {
        ShowWindow(SW_SHOW);
    }
    if (nFlags & SWP_HIDEWINDOW) {
        ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint)
{
    // Without SWP_NOZORDER the null first argument would raise the window.
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
    if (bRepaint) {
        Invalidate(TRUE);
    }
}

void CWnd::Invalidate(BOOL bErase)
{
    if (!m_hWnd) {
        return;
    }
    WindowInternals::Invalidate(*this, RECT{0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top},
                                bErase != FALSE);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL bErase)
{
    if (!rect) {
        Invalidate(bErase);
        return;
    }
    if (m_hWnd) {
        WindowInternals::Invalidate(*this, *rect, bErase != FALSE);
    }
}

void CWnd::UpdateWindow()
{
    if (m_hWnd && WindowInternals::NeedsPaint(*this)) {
        HWND self = m_hWnd;
        SendMessage(WM_PAINT);
        // Looked up again by handle, since the handler may have deleted this object. Validating
        // covers handlers that do not call BeginPaint, which would otherwise leave the window due
        // for painting.
        if (CWnd* still = WindowInternals::Find(self)) {
            WindowInternals::Validate(*still);
        }
    }
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect) {
        return;
    }
    if (m_foreign) {
        int cx = 0;
        int cy = 0;
        native::GetClientSize(m_hWnd, &cx, &cy);
        *rect = RECT{0, 0, cx, cy};
        return;
    }
    *rect = RECT{0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!rect) {
        return;
    }
    // A top-level m_rect is already in screen coordinates; a child's is relative to its parent and
    // has to be converted.
    if (!(m_style & WS_CHILD) && !m_foreign) {
        *rect = m_rect;
        return;
    }
    const native::Point origin = native::ClientToScreen(m_hWnd, native::Point{0, 0});
    RECT client;
    GetClientRect(&client);
    *rect = RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    if (!placement || !m_hWnd) {
        return FALSE;
    }
    placement->showCmd = m_maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->rcNormalPosition = m_normalRect;
    return TRUE;
}

void CWnd::CalcWindowRect(RECT* lpClientRect) const
{
    if (!lpClientRect || !m_hWnd || (m_style & WS_CHILD) || m_foreign) {
        return;
    }
    const native::Rect frame = native::FrameExtents(m_hWnd);
    // With a frame of 8, 31, 8 and 8, a client rectangle {0, 0, 640, 480} becomes {-8, -31, 648,
    // 488}.
    lpClientRect->left -= frame.left;
    lpClientRect->top -= frame.top;
    lpClientRect->right += frame.right;
    lpClientRect->bottom += frame.bottom;
}

BOOL CWnd::IsZoomed() const
{
    return m_maximized ? TRUE : FALSE;
}

void CWnd::SetMinTrackSize(int cx, int cy)
{
    if (m_hWnd && !(m_style & WS_CHILD) && !m_foreign) {
        native::SetMinimumSize(m_hWnd, cx, cy);
    }
}

BOOL CWnd::IsWindowVisible() const
{
    for (const CWnd* w = this; w; w = w->GetParent()) {
        if (!w->m_visible) {
            return FALSE;
        }
    }
    return m_hWnd ? TRUE : FALSE;
}

void CWnd::SetWindowText(const char* text)
{
    m_text = text ? text : "";
    if (m_hWnd && !(m_style & WS_CHILD)) {
        native::SetTitle(m_hWnd, m_text);
    }
    if (m_hWnd) {
        Invalidate(TRUE);
    }
}

CWnd* CWnd::GetParent() const
{
    if (!m_hWndParent) {
        return nullptr;
    }
    // For a top-level window this is the owner, so the visibility checks climb through owners too.
    // A foreign parent is found only if FromHandle has wrapped it before.
    if (CWnd* ours = WindowInternals::Find(m_hWndParent)) {
        return ours;
    }
    auto found = Registry().foreign.find(m_hWndParent);
    return found != Registry().foreign.end() ? found->second.get() : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // Direct children only; of two with the same id, the one created first is returned.
    for (CWnd* wnd : Registry().windows) {
        if (wnd->m_hWndParent == m_hWnd && (wnd->m_style & WS_CHILD) && int(wnd->m_nID) == nID) {
            return wnd;
        }
    }
    return nullptr;
}

CWnd* CWnd::SetFocus()
{
    if (!m_hWnd) {
        return nullptr;
    }
    HWND old = Registry().focus;
    if (old == m_hWnd) {
        return this;
    }
    // Set before any message goes out, so handlers already see the new focus.
    Registry().focus = m_hWnd;
    native::SetInputFocus(m_hWnd);
    CWnd* oldWnd = WindowInternals::Find(old);
    HWND self = m_hWnd;
    if (oldWnd) {
        oldWnd->SendMessage(WM_KILLFOCUS, WPARAM(self));
    }
    // If the old window's WM_KILLFOCUS handler moved the focus on, say from B to C, the nested
    // SetFocus has already told B that it lost it, and B gets no late WM_SETFOCUS.
    if (Registry().focus == self) {
        SendMessage(WM_SETFOCUS, WPARAM(old));
    }
    return oldWnd;
}

CWnd* CWnd::GetFocus()
{
    return WindowInternals::Find(Registry().focus);
}

// ---- timers and device contexts ------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    return framework::AddTimer(m_hWnd, nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return framework::RemoveTimer(m_hWnd, nIDEvent) ? TRUE : FALSE;
}

CDC* CWnd::GetDC()
{
    if (!m_hWnd) {
        return nullptr;
    }
    // The caller owns this and gives it back through ReleaseDC, which deletes it.
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC) {
        return 0;
    }
    delete pDC;
    return 1;
}

CDC* CWnd::BeginPaint(PAINTSTRUCT* paint)
{
    if (!paint || !m_hWnd) {
        return nullptr;
    }
    // The area and the erase flag are copied before Validate clears them. The returned device
    // context belongs to the window: EndPaint or the next BeginPaint deletes it.
    paint->rcPaint = m_invalid;
    bool erase = m_erase;
    WindowInternals::Validate(*this);
    delete m_paintDC;
    m_paintDC = new CDC;
    m_paintDC->AttachWindow(m_hWnd, &paint->rcPaint);
    paint->fErase = FALSE;
    if (erase) {
        // fErase is TRUE when the handler did not erase, leaving that to the painter.
        paint->fErase = SendMessage(WM_ERASEBKGND, WPARAM(m_paintDC)) ? FALSE : TRUE;
    }
    return m_paintDC;
}

void CWnd::EndPaint(const PAINTSTRUCT*)
{
    delete m_paintDC;
    m_paintDC = nullptr;
    native::Flush();
}
