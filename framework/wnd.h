#pragma once

#include "base/win_types.h"
#include "framework/messages.h"

#include <string>

class CDC;
struct PAINTSTRUCT;
struct WndClass;

// Creation parameters, adjustable in PreCreateWindow.
struct CREATESTRUCT {
    HWND hwndParent = 0;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
    UINT id = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Where a top-level window sits when restored, and whether it is maximised.
struct WINDOWPLACEMENT {
    UINT showCmd = SW_SHOWNORMAL;
    RECT rcNormalPosition{};
};

// One window of the program, backed by one X window; child windows are X
// subwindows. WindowProc dispatches each message to a virtual handler whose
// base implementation is the default processing.
class CWnd {
public:
    HWND m_hWnd = 0;

    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    virtual BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The window object of a handle: ours, a wrapper for a live foreign
    // window (kept until the program ends), or null.
    static CWnd* FromHandle(HWND hWnd);
    // The wrapper of the screen's root window; null without a display.
    static CWnd* GetDesktopWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL ShowWindow(int nCmdShow);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL bErase = TRUE);
    void UpdateWindow();
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    // Widens a client rectangle of a top-level window by the frame the
    // window manager puts around it (asked of it when the window has not
    // been shown yet); leaves it as it is without one.
    void CalcWindowRect(RECT* lpClientRect) const;
    BOOL IsZoomed() const;
    // The smallest size the window manager lets the user give a top-level
    // window (the window's own checks stay its own).
    void SetMinTrackSize(int cx, int cy);
    BOOL IsWindowVisible() const;
    void SetWindowText(const char* text);
    const std::string& GetWindowText() const { return m_text; }
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    UINT GetDlgCtrlID() const { return m_nID; }
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int nID) const;
    CWnd* SetFocus();
    static CWnd* GetFocus();

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(PAINTSTRUCT* paint);
    void EndPaint(const PAINTSTRUCT* paint);

    // The window class this window was created with.
    const WndClass* GetWndClass() const { return m_class; }

    // Default processing of the message being handled.
    LRESULT Default();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnClose();
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual BOOL OnNcActivate(BOOL bActive);
    virtual void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called once the window is gone; the object may delete itself here.
    virtual void PostNcDestroy() {}

private:
    friend struct WindowInternals;

    BOOL CreateWindowImpl(CREATESTRUCT& cs);
    // Records a new position and size, sending WM_MOVE and WM_SIZE on change.
    void ApplyGeometry(const RECT& rect);
    // The destroy sequence; nativeGone when the X window no longer exists.
    BOOL DestroyImpl(bool nativeGone);

    std::string m_text;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    UINT m_nID = 0;
    HWND m_hWndParent = 0;
    const WndClass* m_class = nullptr;
    bool m_foreign = false;
    bool m_visible = false;
    bool m_maximized = false;
    // Position in the parent's client area (screen for top-level windows).
    RECT m_rect{};
    RECT m_normalRect{};
    RECT m_invalid{};
    bool m_erase = false;
    CDC* m_paintDC = nullptr;
};

// Posts WM_QUIT: the message loop ends with this exit code.
void PostQuitMessage(int nExitCode);
