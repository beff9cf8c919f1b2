/*
 * Connects the panel's widgets and keys with the playback model, in both directions. Button,
 * slider and key input becomes calls on the model, and the model's notifications move the slider
 * and change the play button. The host pointer gates this work: StartShow, FitView and the input
 * handlers do nothing without it. StartShow builds the playlist and sets the buttons, and a later
 * FitView brings the host on view and may start playback.
 */
#include "player/panel_controller.h"

#include "framework/font.h"
#include "framework/messages.h"
#include "playback/opengl_mother_wnd.h"
#include "player/panel_controls.h"
#include "player/player_state.h"

PanelController::PanelController(PlayerState& state) : m_state(state), m_model(state.playback.model)
{
    m_model.AddListener(this);
}

PanelController::~PanelController()
{
    // The model outlives this object and would otherwise keep a pointer to a destroyed listener.
    m_model.RemoveListener(this);
}

void PanelController::StartShow()
{
    if (!m_pHost) {
        return;
    }
    // The model is new: nothing plays yet.
    m_bRefitPending = true;
    m_model.BuildPlaylist(m_state.show.pingPong != 0, m_state.show.loop != 0);
    m_state.playback.overlays.overlayDirty = true;
    ButtonBar& buttons = m_state.panelButtons;
    // The toggles start out from the show's settings; later HandleWidgetEvent carries their state
    // back the other way. Nothing is redrawn here.
    if (m_state.show.loop) {
        buttons.SetOn(kLoopButton, false);
    } else {
        buttons.SetOff(kLoopButton, false);
    }
    if (m_state.show.pingPong) {
        buttons.SetOn(kPingPongButton, false);
    } else {
        buttons.SetOff(kPingPongButton, false);
    }
    buttons.SetOff(kPlayButton, false);
    if (m_state.useHardwareAcceleration) {
        buttons.SetOn(kAccelerationButton, false);
    } else {
        buttons.SetOff(kAccelerationButton, false);
    }
    // Has to follow BuildPlaylist, since it decides by the number of entries.
    EnableTransport(false);
}

void PanelController::EnableTransport(bool redraw)
{
    const bool enabled = m_pHost && m_model.EntryCount() != 0;
    for (int32_t id : {kPlayButton, kLoopButton, kPingPongButton, kBackButton, kForwardButton}) {
        m_state.panelButtons.SetEnabled(id, enabled, redraw);
    }
}

void PanelController::FitView(const PanelGeometry& geometry)
{
    if (!m_pHost) {
        return;
    }
    COpenGLMotherWnd& host = *m_pHost;
    // Returning here keeps a pending refit and a requested start for a later fit that has
    // something to show.
    if (m_model.EntryCount() == 0) {
        host.ShowPlayback(false);
        return;
    }
    const FittedView view =
        FitCanvas(m_state.show.canvasWidth, m_state.show.canvasHeight, geometry.width, geometry.height);
    // The frame size is set only when asked for or when the fitted size differs from the host's
    // client size; the placement below is done in either case.
    if (m_bRefitPending || view.cx != host.ClientWidth() || view.cy != host.ClientHeight()) {
        host.SetFrameSize(view.cx, view.cy);
        m_bRefitPending = false;
    }
    host.SetWindowPos(nullptr, view.x, view.y, view.cx, view.cy, SWP_NOZORDER);
    host.ShowPlayback(true);
    host.Invalidate(FALSE);
    // Cleared first, so playback starts once and not at each later fit. It comes after
    // ShowPlayback because the model refuses to play with nothing on view.
    if (m_bPlayWhenShown) {
        m_bPlayWhenShown = false;
        m_model.Play(true);
    }
}

// The message of a show without anything to play, in the panel's highlight
// colour and the program's caption font, at (10, 10) of the back buffer.
void PanelController::DrawNoAnimation()
{
    if (!m_state.backBuffer || !m_state.backBuffer->dc) {
        return;
    }
    CDC& dc = *m_state.backBuffer->dc;
    LOGFONTA description = m_state.defaultCaptionFont;
    // A negative height asks for characters 22 units high, not counting the internal leading.
    description.lfHeight = -22;
    HFONT font = CreateFontIndirectA(&description);
    if (!font) {
        return;
    }
    HFONT previous = dc.SelectObject(font);
    dc.SetTextColor(m_state.panelStyle.panelHighlightColour);
    dc.SetBkMode(TRANSPARENT);
    // The rectangle has no area and serves as an anchor only; DT_NOCLIP lets the text run beyond
    // it.
    RECT rect{10, 10, 10, 10};
    dc.DrawText("No animation defined", -1, &rect, DT_LEFT | DT_TOP | DT_NOCLIP);
    // A font still selected into a device context must not be deleted, so the previous one goes
    // back first.
    dc.SelectObject(previous);
    DeleteObject(font);
}

void PanelController::HandleWidgetEvent(WidgetEvent kind, int32_t id)
{
    if (!m_pHost) {
        return;
    }
    ButtonBar& buttons = m_state.panelButtons;
    if (kind == WidgetEvent::SliderMoved) {
        if (id == kPositionSliderId) {
            m_model.SeekToSlider(m_state.positionSlider.GetPosition());
        }
        return;
    }
    switch (id) {
        case kPlayButton:
            TogglePlaying();
            break;
        case kLoopButton:
            // The button's state is the source here: it is stored in the show and then handed to
            // the model.
            m_state.show.loop = buttons.IsOn(kLoopButton);
            m_model.SetLoop(m_state.show.loop != 0);
            break;
        case kPingPongButton:
            m_state.show.pingPong = buttons.IsOn(kPingPongButton);
            m_model.SetPingPong(m_state.show.pingPong != 0);
            break;
        case kForwardButton:
        case kBackButton:
            m_model.StepFrame(id == kForwardButton);
            break;
        default:
            break;
    }
}

bool PanelController::HandleKey(UINT vk)
{
    // False lets the panel pass the key on to its default handling. The check also ensures that
    // End below has a last entry to go to.
    if (!m_pHost || m_model.EntryCount() == 0) {
        return false;
    }
    switch (vk) {
        case VK_SPACE:
            TogglePlaying();
            return true;
        case VK_LEFT:
        case VK_RIGHT:
            m_model.StepFrame(vk == VK_RIGHT);
            return true;
        case VK_HOME:
            m_model.SeekToSlider(0);
            return true;
        case VK_END:
            m_model.SeekToSlider(m_model.EntryCount() - 1);
            return true;
        default:
            return false;
    }
}

void PanelController::OnPlaylistBuilt(int32_t entries)
{
    // An empty playlist leaves the slider's range and position as they were.
    if (entries == 0) {
        return;
    }
    PanelSlider& slider = m_state.positionSlider;
    slider.SetMaximum(entries);
    // Positions count from 0, so 6 entries end at 5: a slider at 8 is brought back to 5 and
    // redrawn, one at 3 stays.
    if (slider.GetPosition() >= entries - 1) {
        slider.SetPosition(entries - 1);
        slider.Draw(true);
    }
}

void PanelController::OnEntryChanged(int32_t current)
{
    m_state.positionSlider.SetPosition(current);
    m_state.positionSlider.Draw(true);
}

void PanelController::OnPlayingChanged(bool playing)
{
    ShowPlaying(playing);
}

void PanelController::TogglePlaying()
{
    // A press on the play button flips it by itself while the Space key does not, so the button is
    // compared with the model afterwards and corrected only if they differ.
    m_model.Play(!m_model.Playing());
    // A play the model refuses (nothing on view) leaves the button off.
    if (m_state.panelButtons.IsOn(kPlayButton) != m_model.Playing()) {
        ShowPlaying(m_model.Playing());
    }
}

void PanelController::ShowPlaying(bool playing)
{
    ButtonBar& buttons = m_state.panelButtons;
    if (playing) {
        // State and icon change together, so only the SetImage call below redraws.
        buttons.SetOn(kPlayButton, false);
    } else {
        buttons.SetOff(kPlayButton, false);
    }
    buttons.SetImage(kPlayButton, playing ? kPauseIcon : kPlayIcon, true);
}
