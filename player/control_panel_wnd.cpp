#include "player/control_panel_wnd.h"

#include "framework/dc.h"
#include "framework/wnd_class.h"
#include "player/panel_controls.h"
#include "player/panel_painting.h"
#include "player/player_state.h"

CControlPanelWnd::CControlPanelWnd(PlayerState& state) : m_state(state)
{
    const auto table = PanelButtonTable();
    m_state.panelButtons.Init(table.data(), int32_t(table.size()));
}

CControlPanelWnd::~CControlPanelWnd()
{
    if (m_state.canvas.sink == this)
        m_state.canvas.sink = nullptr;
}

BOOL CControlPanelWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, m_state.arrowCursor, GetSysColorBrush(COLOR_WINDOW));
    // A sunken client edge instead of a plain border.
    cs.style &= ~WS_BORDER;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CControlPanelWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_state.canvas.sink = this;
    m_pHost = std::make_unique<COpenGLMotherWnd>(m_state.playback);
    m_pHost->SetPanelHooks(this);
    // A panel without its playback host cannot work: its creation fails.
    if (!m_pHost->Create(nullptr, "Morph Control", WS_CHILD, RECT{0, 0, 10, 10}, this, kHostId)) {
        m_pHost.reset();
        return -1;
    }
    m_pHost->ShowPlayback(false);
    m_state.controller.SetHost(m_pHost.get());
    m_state.controller.StartShow();
    return 0;
}

void CControlPanelWnd::OnDestroy()
{
    CWnd::OnDestroy();
    m_state.controller.SetHost(nullptr);
    m_state.canvas.sink = nullptr;
    m_pHost.reset();
}

BOOL CControlPanelWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CControlPanelWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_state.controller.m_bRefitPending = true;
    m_state.panelBackgroundDirty = true;
}

void CControlPanelWnd::ComposeBackground(int32_t width, int32_t height)
{
    OffscreenSurface& background = *m_state.backgroundCache;
    const PanelStyle& style = m_state.panelStyle;
    FillGradient(background, style.panelTopColour, style.panelBottomColour);
    if (style.panelImageStrength != 0 && style.panelImage) {
        if (style.panelImageStretch) {
            Raster stretched(*style.panelImage);
            stretched.Resize(width, height);
            ApplyPanelImage(background, stretched, style.panelImageStrength);
        } else {
            ApplyPanelImage(background, *style.panelImage, style.panelImageStrength);
        }
    }
    DrawViewFrame(background, m_state.skin, 9, 9, (width - 30) + 11, (height - 60) + 11);
    m_state.panelBackgroundDirty = false;
}

void CControlPanelWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const int32_t width = client.right;
    const int32_t height = client.bottom;
    m_state.frameWidth = width;
    m_state.frameHeight = height;
    m_state.canvas.clientHeight = height;

    if (!m_state.backBuffer || m_state.backBuffer->width != width || m_state.backBuffer->height != height)
        m_state.MakePanelSurfaces(width, height);
    if (m_state.panelBackgroundDirty)
        ComposeBackground(width, height);
    CopySurface(*m_state.backBuffer, *m_state.backgroundCache);
    m_bInPaint = true;

    PanelSlider& slider = m_state.positionSlider;
    slider.m_x = 195;
    slider.m_y = (height - 60) + 33;
    slider.m_cx = (width - 30) - 180;
    slider.m_cy = 20;
    slider.m_xLabel = width - 30;
    slider.m_yLabel = (height - 60) + 33;
    slider.SetPosition(m_pHost ? m_pHost->m_nCurrent : 0);
    slider.Draw(false);

    ButtonBar& buttons = m_state.panelButtons;
    if (m_pHost && !m_pHost->m_bHardwareUsable)
        buttons.SetEnabled(kAccelerationButton, false, false);
    buttons.SetImage(kAccelerationButton, m_state.useHardwareAcceleration ? kHardwareIcon : kSoftwareIcon, false);
    m_state.controller.FitView(width, height);
    buttons.DrawAll();

    dc.BitBlt(0, 0, width, height, m_state.backBuffer->dc.get(), 0, 0, SRCCOPY);
    m_bInPaint = false;
}

void CControlPanelWnd::BlitToWindow(int32_t x, int32_t y, int32_t cx, int32_t cy)
{
    if (m_bInPaint || !m_hWnd || !m_state.backBuffer)
        return;
    CDC* dc = GetDC();
    if (!dc)
        return;
    dc->BitBlt(x, y, cx, cy, m_state.backBuffer->dc.get(), x, y, SRCCOPY);
    ReleaseDC(dc);
}

void CControlPanelWnd::OnWidgetEvent(WidgetEvent kind, int32_t id)
{
    if (id == kAccelerationButton && kind == WidgetEvent::ButtonClicked) {
        if (!m_pHost || !m_pHost->m_bHardwareUsable)
            return;
        if (m_state.panelButtons.IsOn(kAccelerationButton)) {
            m_state.useHardwareAcceleration = true;
            m_pHost->UseHardwareRendering();
        } else {
            m_state.useHardwareAcceleration = false;
            m_pHost->UseSoftwareRendering();
        }
        Invalidate(FALSE);
    }
    m_state.controller.HandleWidgetEvent(kind, id);
}

void CControlPanelWnd::SetSliderMaximum(int32_t maximum)
{
    m_state.positionSlider.SetMaximum(maximum);
}

int32_t CControlPanelWnd::SliderPosition() const
{
    return m_state.positionSlider.GetPosition();
}

void CControlPanelWnd::MoveSlider(int32_t position)
{
    m_state.positionSlider.SetPosition(position);
    m_state.positionSlider.Draw(true);
}

void CControlPanelWnd::ShowPlayButton(bool playing)
{
    m_state.panelButtons.SetImage(kPlayButton, playing ? kPauseIcon : kPlayIcon, true);
}

void CControlPanelWnd::OnMouseMove(UINT, CPoint point)
{
    HCURSOR cursor = m_state.arrowCursor;
    if (m_state.positionSlider.OnMouseMove(point.x, point.y) || m_state.panelButtons.OnMouseMove(point.x, point.y))
        cursor = m_state.handCursor;
    if (cursor != m_state.currentCursor) {
        SetClassLong(m_hWnd, GCL_HCURSOR, uintptr_t(cursor));
        m_state.currentCursor = cursor;
    }
    Default();
}

void CControlPanelWnd::OnLButtonDown(UINT, CPoint point)
{
    if (!m_state.positionSlider.OnButtonDown(point.x, point.y))
        m_state.panelButtons.OnButtonDown(point.x, point.y);
    Default();
}

void CControlPanelWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Each click of a double-click acts as a press.
    OnLButtonDown(nFlags, point);
}

void CControlPanelWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_state.positionSlider.OnButtonUp(point.x, point.y))
        m_state.panelButtons.OnButtonUp(point.x, point.y);
    Default();
}
