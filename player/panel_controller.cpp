#include "player/panel_controller.h"

#include "framework/font.h"
#include "playback/opengl_mother_wnd.h"
#include "player/panel_controls.h"
#include "player/panel_layout.h"
#include "player/player_state.h"

namespace {

// The message of a show without anything to play, in the panel's highlight
// colour and the program's caption font, at (10, 10) of the back buffer.
void DrawNoAnimation(PlayerState& state)
{
    if (!state.backBuffer || !state.backBuffer->dc)
        return;
    CDC& dc = *state.backBuffer->dc;
    LOGFONTA description = state.defaultCaptionFont;
    description.lfHeight = -22;
    HFONT font = CreateFontIndirectA(&description);
    if (!font)
        return;
    HFONT previous = dc.SelectObject(font);
    dc.SetTextColor(state.panelStyle.panelHighlightColour);
    dc.SetBkMode(TRANSPARENT);
    RECT rect{10, 10, 10, 10};
    dc.DrawText("No animation defined", -1, &rect, DT_LEFT | DT_TOP | DT_NOCLIP);
    dc.SelectObject(previous);
    DeleteObject(font);
}

}  // namespace

void PanelController::StartShow()
{
    if (!m_pHost)
        return;
    COpenGLMotherWnd& host = *m_pHost;
    host.m_bPlaying = false;
    m_bRefitPending = true;
    host.BuildPlaylist(m_state.show.pingPong != 0, m_state.show.loop != 0);
    m_state.overlays.overlayDirty = true;
    ButtonBar& buttons = m_state.panelButtons;
    if (m_state.show.loop)
        buttons.SetOn(kLoopButton, false);
    else
        buttons.SetOff(kLoopButton, false);
    if (m_state.show.pingPong)
        buttons.SetOn(kPingPongButton, false);
    else
        buttons.SetOff(kPingPongButton, false);
    buttons.SetOff(kPlayButton, false);
    if (m_state.useHardwareAcceleration)
        buttons.SetOn(kAccelerationButton, false);
    else
        buttons.SetOff(kAccelerationButton, false);
    EnableTransport(false);
}

void PanelController::EnableTransport(bool redraw)
{
    const bool enabled = m_pHost && m_pHost->m_nEntries != 0;
    for (int32_t id : {kPlayButton, kLoopButton, kPingPongButton, kBackButton, kForwardButton})
        m_state.panelButtons.SetEnabled(id, enabled, redraw);
}

void PanelController::FitView(int32_t width, int32_t height)
{
    if (!m_pHost)
        return;
    COpenGLMotherWnd& host = *m_pHost;
    if (host.m_nEntries == 0) {
        host.ShowPlayback(false);
        DrawNoAnimation(m_state);
        return;
    }
    const FittedView view = FitCanvas(m_state.show.canvasWidth, m_state.show.canvasHeight, width, height);
    if (m_bRefitPending || view.cx != host.m_cxClient || view.cy != host.m_cyClient) {
        host.SetFrameSize(view.cx, view.cy);
        m_bRefitPending = false;
    }
    host.SetWindowPos(nullptr, view.x, view.y, view.cx, view.cy, SWP_NOZORDER);
    host.ShowPlayback(true);
    host.Invalidate(FALSE);
}

void PanelController::HandleWidgetEvent(WidgetEvent kind, int32_t id)
{
    if (!m_pHost)
        return;
    COpenGLMotherWnd& host = *m_pHost;
    ButtonBar& buttons = m_state.panelButtons;
    if (kind == WidgetEvent::SliderMoved) {
        if (id == kPositionSliderId) {
            host.SeekToSlider();
            buttons.SetOff(kPlayButton, true);
        }
        return;
    }
    switch (id) {
        case kPlayButton:
            host.Play(buttons.IsOn(kPlayButton));
            break;
        case kLoopButton:
            m_state.show.loop = buttons.IsOn(kLoopButton);
            host.m_bLoop = m_state.show.loop != 0;
            break;
        case kPingPongButton:
            m_state.show.pingPong = buttons.IsOn(kPingPongButton);
            host.m_bPingPong = m_state.show.pingPong != 0;
            break;
        case kForwardButton:
        case kBackButton:
            host.StepFrame(id == kForwardButton);
            buttons.SetOff(kPlayButton, true);
            break;
        default:
            break;
    }
}
