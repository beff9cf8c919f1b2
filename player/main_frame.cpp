/*
 * Hosts the control panel in a top-level window and turns window events into work for it. Size and
 * move events mark the overlays dirty and request a refit, through the shared player state or the
 * panel itself. Destruction writes the window's placement back into that state.
 */
#include "player/main_frame.h"

#include "base/win_types.h"
#include "framework/app.h"
#include "framework/wnd_class.h"
#include "player/panel_layout.h"
#include "player/panel_skin.h"
#include "player/player_state.h"

#include <algorithm>

CMainFrame::CMainFrame(PlayerState& state) : m_state(state), m_wndPanel(state)
{
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs)) {
        return FALSE;
    }
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (!m_wndPanel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{}, this, AFX_IDW_PANE_FIRST)) {
        return -1;
    }
    SetClassLong(m_hWnd, GCL_HICON, uintptr_t(AfxGetApp()->LoadIcon(kProgramIcon)));
    SetWindowText("Quelvaris Player");
    // The window manager keeps the minimum too.
    SetMinTrackSize(kMinimumFrameWidth, kMinimumFrameHeight);
    return 0;
}

void CMainFrame::OnSetFocus(CWnd*)
{
    m_wndPanel.SetFocus();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // The correction below can re-enter this handler; the nested call stops here, and the outer
    // one goes on to set the refit and overlay flags.
    if (m_bInSizeFix) {
        return;
    }
    if (cx < kMinimumFrameWidth || cy < kMinimumFrameHeight) {
        RECT window;
        GetWindowRect(&window);
        m_bInSizeFix = true;
        SetWindowPos(nullptr, window.left, window.top, std::max(cx, kMinimumFrameWidth),
                     std::max(cy, kMinimumFrameHeight), SWP_NOZORDER);
        m_bInSizeFix = false;
    }
    m_state.controller.m_bRefitPending = true;
    m_state.playback.overlays.overlayDirty = true;
}

void CMainFrame::OnMove(int x, int y)
{
    CFrameWnd::OnMove(x, y);
    m_state.playback.overlays.overlayDirty = true;
    m_wndPanel.RequestRefit();
}

void CMainFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
    WINDOWPLACEMENT placement;
    // The normal position is the restored rectangle, so a frame closed while maximized still
    // stores its unmaximized corner. If the query fails, the stored placement stays as it was.
    if (GetWindowPlacement(&placement)) {
        m_state.frameLeft = placement.rcNormalPosition.left;
        m_state.frameTop = placement.rcNormalPosition.top;
        m_state.frameMaximized = placement.showCmd == SW_SHOWMAXIMIZED;
    }
}
