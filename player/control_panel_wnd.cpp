/*
 * Turns window messages into one composed panel picture and passes input on to the widgets and the
 * controller. A size change computes the layout, renews the surfaces and posts a refit of the
 * playback host. A paint builds the picture in the back buffer from the cached background, the
 * slider and the buttons, then copies it to the window in one step. Mouse input is offered to the
 * slider first, then to the buttons, and what they report comes back through the canvas sink. The
 * shared state carries the surfaces, widgets and controller, so the sink and host pointers in it
 * are set at creation and cleared at destruction.
 */
#include "player/control_panel_wnd.h"

#include "framework/dc.h"
#include "framework/wnd_class.h"
#include "player/panel_controls.h"
#include "player/panel_painting.h"
#include "player/player_state.h"

namespace {
// Fits the host into the view: posted, so that the size and move messages
// of one change of the frame make one fit.
constexpr UINT kRefitMessage = WM_APP;
}  // namespace

CControlPanelWnd::CControlPanelWnd(PlayerState& state) : m_state(state)
{
    const auto table = PanelButtonTable();
    m_state.panelButtons.Init(table.data(), int32_t(table.size()));
}

CControlPanelWnd::~CControlPanelWnd()
{
    // The canvas belongs to the shared state, not to this window. Comparing first leaves a sink
    // that is some other object in place.
    if (m_state.canvas.sink == this) {
        m_state.canvas.sink = nullptr;
    }
}

BOOL CControlPanelWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Redraw on width and height changes invalidates the whole client area, which the gradient and
    // the bottom-anchored buttons need. Without CS_DBLCLKS no double-click message would arrive,
    // and OnLButtonDblClk would not run.
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, m_state.arrowCursor, GetSysColorBrush(COLOR_WINDOW));
    // A sunken client edge instead of a plain border.
    cs.style &= ~WS_BORDER;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CControlPanelWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    m_state.canvas.sink = this;
    m_pHost = std::make_unique<COpenGLMotherWnd>(m_state.playback.context, m_state.playback.model);
    // A panel without its playback host cannot work: its creation fails.
    if (!m_pHost->CreateHost(this)) {
        m_pHost.reset();
        return -1;
    }
    // The host stays hidden until FitView finds playlist entries and gives it a place.
    m_pHost->ShowPlayback(false);
    // Must come before StartShow, which returns at once while the controller has no host.
    m_state.controller.SetHost(m_pHost.get());
    m_state.controller.StartShow();
    return 0;
}

void CControlPanelWnd::OnDestroy()
{
    CWnd::OnDestroy();
    // The controller holds a plain pointer to the host, so it is cleared before the host is
    // deleted below.
    m_state.controller.SetHost(nullptr);
    m_state.canvas.sink = nullptr;
    m_pHost.reset();
}

BOOL CControlPanelWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased: OnPaint covers the whole client area, and an erase before
    // it would flicker.
    return TRUE;
}

void CControlPanelWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RECT client;
    GetClientRect(&client);
    const int32_t width = client.right;
    const int32_t height = client.bottom;
    m_geometry = LayOutPanel(width, height);
    m_state.frameWidth = width;
    m_state.frameHeight = height;
    m_state.canvas.clientHeight = height;
    const bool resized =
        !m_state.backBuffer || m_state.backBuffer->width != width || m_state.backBuffer->height != height;
    // A client area without width or height, as when the frame is minimized, keeps the old
    // surfaces. OnPaint then sees that their size differs from the layout and draws nothing.
    if (resized && width > 0 && height > 0) {
        m_state.MakePanelSurfaces(width, height);
    }
    // Set even when the surfaces stay, because the view frame drawn into the background depends on
    // the layout just computed.
    m_state.panelBackgroundDirty = true;

    PanelSlider& slider = m_state.positionSlider;
    slider.m_x = m_geometry.sliderX;
    slider.m_y = m_geometry.sliderY;
    slider.m_cx = m_geometry.sliderCx;
    slider.m_cy = m_geometry.sliderCy;
    slider.m_xLabel = m_geometry.labelX;
    slider.m_yLabel = m_geometry.labelY;
    RequestRefit();
}

// Two flags do different work: m_bRefitPending makes FitView set the host's frame size even if it
// is unchanged, while m_bRefitQueued keeps a second message out of the queue. A move followed by a
// size change before the queue is read thus posts once.
void CControlPanelWnd::RequestRefit()
{
    m_state.controller.m_bRefitPending = true;
    if (!m_bRefitQueued && m_hWnd) {
        m_bRefitQueued = true;
        PostMessage(kRefitMessage);
    }
}

LRESULT CControlPanelWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRefitMessage) {
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Cleared before the fit, so that a request made during FitView can queue a new message.
    m_bRefitQueued = false;
    m_state.controller.FitView(m_geometry);
    return 0;
}

// Relies on OnPaint having checked that the surfaces match the layout. The order matters: the
// image modulates the gradient already in the cache, and the view frame goes on top of both.
void CControlPanelWnd::ComposeBackground()
{
    const int32_t width = m_geometry.width;
    const int32_t height = m_geometry.height;
    OffscreenSurface& background = *m_state.backgroundCache;
    const PanelStyle& style = m_state.panelStyle;
    FillGradient(background, style.panelTopColour, style.panelBottomColour);
    if (style.panelImageStrength != 0 && style.panelImage) {
        // A stretched image covers the panel once; otherwise ApplyPanelImage repeats it as tiles
        // from the top-left corner.
        if (style.panelImageStretch) {
            Raster stretched(*style.panelImage);
            stretched.Resize(width, height);
            ApplyPanelImage(background, stretched, style.panelImageStrength);
        } else {
            ApplyPanelImage(background, *style.panelImage, style.panelImageStrength);
        }
    }
    DrawViewFrame(background, m_state.skin, m_geometry.frameX, m_geometry.frameY, m_geometry.frameCx,
                  m_geometry.frameCy);
    m_state.panelBackgroundDirty = false;
}

void CControlPanelWnd::OnPaint()
{
    CPaintDC dc(this);
    const int32_t width = m_geometry.width;
    const int32_t height = m_geometry.height;
    // A panel without area has no surfaces of its size, and nothing to show.
    if (!m_state.backBuffer || m_state.backBuffer->width != width || m_state.backBuffer->height != height) {
        return;
    }
    if (m_state.panelBackgroundDirty) {
        ComposeBackground();
    }
    // Starting from the cached background wipes the old widgets without computing the gradient and
    // image again.
    CopySurface(*m_state.backBuffer, *m_state.backgroundCache);
    // From here to the final copy BlitToWindow returns at once, so half-composed pixels don't
    // reach the window.
    m_bInPaint = true;

    const PlaybackModel& model = m_state.playback.model;
    PanelSlider& slider = m_state.positionSlider;
    slider.SetPosition(m_pHost ? model.CurrentEntry() : 0);
    slider.Draw(false);

    ButtonBar& buttons = m_state.panelButtons;
    // No redraw is asked for in this block or for the icon below, since DrawAll follows.
    if (m_pHost && !m_pHost->HardwareUsable()) {
        buttons.SetEnabled(kAccelerationButton, false, false);
    }
    buttons.SetImage(kAccelerationButton, m_state.useHardwareAcceleration ? kHardwareIcon : kSoftwareIcon, false);
    if (m_pHost && model.EntryCount() == 0) {
        m_state.controller.DrawNoAnimation();
    }
    buttons.DrawAll();

    dc.BitBlt(0, 0, width, height, m_state.backBuffer->dc.get(), 0, 0, SRCCOPY);
    m_bInPaint = false;
}

void CControlPanelWnd::BlitToWindow(int32_t x, int32_t y, int32_t cx, int32_t cy)
{
    if (m_bInPaint || !m_hWnd || !m_state.backBuffer) {
        return;
    }
    CDC* dc = GetDC();
    if (!dc) {
        return;
    }
    // Window and back buffer share coordinates, so source and target corner are the same.
    dc->BitBlt(x, y, cx, cy, m_state.backBuffer->dc.get(), x, y, SRCCOPY);
    ReleaseDC(dc);
}

void CControlPanelWnd::OnWidgetEvent(WidgetEvent kind, int32_t id)
{
    // The renderer follows the toggle's current state. With unusable hardware the event ends here;
    // otherwise it also reaches the controller, which has no case for this button.
    if (id == kAccelerationButton && kind == WidgetEvent::ButtonClicked) {
        if (!m_pHost || !m_pHost->HardwareUsable()) {
            return;
        }
        if (m_state.panelButtons.IsOn(kAccelerationButton)) {
            m_state.useHardwareAcceleration = true;
            m_pHost->UseHardwareRendering();
        } else {
            m_state.useHardwareAcceleration = false;
            m_pHost->UseSoftwareRendering();
        }
        // The acceleration icon is chosen in OnPaint, so the switch shows only after a repaint.
        Invalidate(FALSE);
    }
    m_state.controller.HandleWidgetEvent(kind, id);
}

void CControlPanelWnd::OnMouseMove(UINT, CPoint point)
{
    HCURSOR cursor = m_state.arrowCursor;
    // The buttons see the move only when the slider does not claim it.
    if (m_state.positionSlider.OnMouseMove(point.x, point.y) || m_state.panelButtons.OnMouseMove(point.x, point.y)) {
        cursor = m_state.handCursor;
    }
    // The class cursor is changed only when the shape differs, not on each mouse move.
    if (cursor != m_state.currentCursor) {
        SetClassLong(m_hWnd, GCL_HCURSOR, uintptr_t(cursor));
        m_state.currentCursor = cursor;
    }
    Default();
}

void CControlPanelWnd::OnLButtonDown(UINT, CPoint point)
{
    if (!m_state.positionSlider.OnButtonDown(point.x, point.y)) {
        m_state.panelButtons.OnButtonDown(point.x, point.y);
    }
    Default();
}

void CControlPanelWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Each click of a double-click acts as a press.
    OnLButtonDown(nFlags, point);
}

void CControlPanelWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_state.positionSlider.OnButtonUp(point.x, point.y)) {
        m_state.panelButtons.OnButtonUp(point.x, point.y);
    }
    Default();
}

void CControlPanelWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys the controller does not use keep their default handling.
    if (!m_state.controller.HandleKey(nChar)) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}
