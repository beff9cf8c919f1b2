#pragma once

#include "framework/frame_wnd.h"
#include "player/control_panel_wnd.h"

struct PlayerState;

// The player's only top-level window: the control panel as its one pane,
// the title and icon, a minimum size of 400 x 300, the keyboard focus passed
// to the panel, and its placement remembered for the next start.
class CMainFrame : public CFrameWnd {
public:
    explicit CMainFrame(PlayerState& state);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CControlPanelWnd& Panel() { return m_wndPanel; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMove(int x, int y) override;
    void OnDestroy() override;

private:
    PlayerState& m_state;
    CControlPanelWnd m_wndPanel;
    // Set while the frame corrects its own size.
    bool m_bInSizeFix = false;
};
