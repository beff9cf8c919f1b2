#pragma once

#include "framework/wnd.h"

// The first pane of a frame: the frame keeps it sized to its client area.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// A top-level frame window whose first pane fills its client area.
class CFrameWnd : public CWnd {
public:
    static const RECT rectDefault;

    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, const char* lpszMenuName = nullptr,
                DWORD dwExStyle = 0, void* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // Lays the first pane over the whole client area.
    void RecalcLayout();
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
};
