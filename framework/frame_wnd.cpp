/*
 * A frame gives its client area and the keyboard focus to one child, the one with id
 * AFX_IDW_PANE_FIRST. The child is looked up afresh each time, so it may be made after the frame
 * or be missing.
 */
#include "framework/frame_wnd.h"

#include "framework/cursor.h"
#include "framework/wnd_class.h"

const RECT CFrameWnd::rectDefault{100, 100, 700, 500};

BOOL CFrameWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, const char*, DWORD dwExStyle, void*)
{
    // WS_CHILD is masked out, so the frame is top-level even when a parent is given.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~WS_CHILD, rect, pParentWnd, 0);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadStandardCursor(IDC_ARROW));
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

void CFrameWnd::RecalcLayout()
{
    CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST));
    if (!pane) {
        return;
    }
    RECT client;
    GetClientRect(&client);
    // The client rectangle starts at 0, 0, so right and bottom serve as width and height.
    pane->SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER);
}

void CFrameWnd::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST))) {
        pane->SetFocus();
    } else {
        Default();
    }
}
