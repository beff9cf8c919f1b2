#pragma once

#include "player/panel_canvas.h"

#include <cstdint>

class COpenGLMotherWnd;
struct PlayerState;

// The panel's show-level logic: starting the show, the transport buttons,
// fitting the animation into the view and acting on the widgets' reports.
class PanelController {
public:
    explicit PanelController(PlayerState& state) : m_state(state) {}

    // The playback host while the panel's window has one; null otherwise.
    void SetHost(COpenGLMotherWnd* host) { m_pHost = host; }

    // Prepares the host and the buttons for the loaded show; once, at creation.
    void StartShow();
    // Enables 'X', '[', ']', '_' and '^' when the playlist has entries, else
    // disables them; '<' is left alone.
    void EnableTransport(bool redraw);
    // Sizes and places the host in a panel client area of width x height,
    // or writes "No animation defined" into the back buffer when nothing plays.
    void FitView(int32_t width, int32_t height);
    void HandleWidgetEvent(WidgetEvent kind, int32_t id);

    // The host's frame size must be set again at the next FitView.
    bool m_bRefitPending = false;

private:
    PlayerState& m_state;
    COpenGLMotherWnd* m_pHost = nullptr;
};
