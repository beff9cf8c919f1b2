#pragma once

#include "framework/wnd.h"
#include "playback/opengl_mother_wnd.h"
#include "player/panel_canvas.h"
#include "player/panel_layout.h"

#include <cstdint>
#include <memory>

struct PlayerState;

// The control panel: the one pane of the player's frame. It owns the
// playback host, lays out and composes its own picture (background, view
// frame, buttons, slider) in a back buffer, routes the mouse to its widgets
// and, holding the frame's keyboard focus, the keys to the controller.
class CControlPanelWnd : public CWnd, public WidgetSink {
public:
    // Fills the button bar and configures the position slider.
    explicit CControlPanelWnd(PlayerState& state);
    ~CControlPanelWnd() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The playback host; null until the panel's window exists.
    COpenGLMotherWnd* Host() const { return m_pHost.get(); }
    // Has the host fitted into the view again, its frame size set anew also
    // when it stays, once the messages already queued are handled.
    void RequestRefit();

    // WidgetSink
    void OnWidgetEvent(WidgetEvent kind, int32_t id) override;
    void BlitToWindow(int32_t x, int32_t y, int32_t cx, int32_t cy) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnDestroy() override;

private:
    // Gradient, panel image and view frame into the background cache.
    void ComposeBackground();

    PlayerState& m_state;
    // The layout of the current client size.
    PanelGeometry m_geometry;
    std::unique_ptr<COpenGLMotherWnd> m_pHost;
    // BlitToWindow does nothing while the paint handler composes.
    bool m_bInPaint = false;
    // A refit is queued: size and move messages that follow it need no other.
    bool m_bRefitQueued = false;
};
