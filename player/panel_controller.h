#pragma once

#include "base/win_types.h"
#include "playback/model/playback_model.h"
#include "player/panel_canvas.h"
#include "player/panel_layout.h"

#include <cstdint>

class COpenGLMotherWnd;
struct PlayerState;

// The panel's show-level logic: starting the show, the transport buttons,
// fitting the animation into the view and acting on the widgets' reports
// and on the keys.
// It is also the panel's view of playback: the position slider and the play
// button follow the playback model.
class PanelController : public PlaybackListener {
public:
    // Listens to the model of the state's playback from here on.
    explicit PanelController(PlayerState& state);
    ~PanelController() override;
    PanelController(const PanelController&) = delete;
    PanelController& operator=(const PanelController&) = delete;

    // The playback host while the panel's window has one; null otherwise.
    void SetHost(COpenGLMotherWnd* host) { m_pHost = host; }

    // Prepares the host and the buttons for the loaded show; once, at creation.
    void StartShow();
    // Playback starts the first time FitView shows the host.
    void PlayWhenShown() { m_bPlayWhenShown = true; }
    // Enables 'X', '[', ']', '_' and '^' when the playlist has entries, else
    // disables them; '<' is left alone.
    void EnableTransport(bool redraw);
    // Sizes and places the host in the panel's view area, and shows it; hides
    // it when nothing plays. Starts playback when asked to at the first show.
    void FitView(const PanelGeometry& geometry);
    // Writes "No animation defined" into the back buffer.
    void DrawNoAnimation();
    void HandleWidgetEvent(WidgetEvent kind, int32_t id);
    // The player's keys: Space plays or pauses, Left and Right step back and
    // forward, Home and End go to the first and the last entry. False for
    // other keys, and for all while nothing plays.
    bool HandleKey(UINT vk);

    // The host's frame size must be set again at the next FitView.
    bool m_bRefitPending = false;

private:
    // PlaybackListener
    void OnPlaylistBuilt(int32_t entries) override;
    void OnEntryChanged(int32_t current) override;
    void OnPlayingChanged(bool playing) override;

    // Plays when stopped, stops when playing; the play button follows.
    void TogglePlaying();
    // The play button on or off, in its playing or stopped look, redrawn.
    void ShowPlaying(bool playing);

    PlayerState& m_state;
    PlaybackModel& m_model;
    COpenGLMotherWnd* m_pHost = nullptr;
    bool m_bPlayWhenShown = false;
};
