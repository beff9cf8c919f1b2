#pragma once

#include "framework/wnd.h"

#include <vector>

// Framework-internal access to windows: the registry of live windows, the
// keyboard focus, and the state the message loop keeps up to date.
struct WindowInternals {
    static CWnd* Find(HWND hWnd);
    static bool IsOurs(HWND hWnd);
    // Live windows in creation order.
    static const std::vector<CWnd*>& All();

    static void Invalidate(CWnd& wnd, const RECT& rect, bool erase);
    // Whether the window is shown with all its parents and has something to paint.
    static bool NeedsPaint(const CWnd& wnd);
    static void Validate(CWnd& wnd);
    static void Configure(CWnd& wnd, const RECT& rect) { wnd.ApplyGeometry(rect); }
    static void SetMaximized(CWnd& wnd, bool maximized);
    static void DestroyedByServer(CWnd& wnd) { wnd.DestroyImpl(true); }
    static bool IsTopLevel(const CWnd& wnd) { return !(wnd.m_style & WS_CHILD); }
    static HWND FocusWindow();
    static void SetFocusWindow(HWND hWnd);
};
