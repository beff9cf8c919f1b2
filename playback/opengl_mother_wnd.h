#pragma once

#include "framework/wnd.h"
#include "playback/ahead_preparation.h"
#include "playback/opengl_bitmap.h"
#include "playback/opengl_wnd.h"
#include "playback/playback_context.h"
#include "playback/playback_hooks.h"
#include "playback/playback_host.h"
#include "playback/playlist.h"
#include "playback/presenter.h"

#include <cstdint>
#include <memory>
#include <vector>

// The window a show plays in: the playback timer, the playlist, the playback
// state and the two presenters, of which one is active.
class COpenGLMotherWnd : public CWnd, public PlaybackHost {
public:
    static constexpr UINT_PTR kTimerId = 672;
    static constexpr UINT kTimerPeriod = 32;

    explicit COpenGLMotherWnd(PlaybackContext& context);
    ~COpenGLMotherWnd() override;

    // The owners' hooks; either may stay unset (the screen saver has no
    // panel, the player does nothing with the mouse here).
    void SetPanelHooks(PlaybackPanelHooks* panel) { m_pPanel = panel; }
    void SetMouseHooks(PlaybackMouseHooks* mouse) { m_pMouse = mouse; }

    void ShowPlayback(bool show);
    void SetFrameSize(int cx, int cy);
    void BuildPlaylist(bool pingPong, bool loop);
    void Play(bool play);
    void StepFrame(bool forward);
    void SeekToSlider();
    void UseSoftwareRendering();
    void UseHardwareRendering();

    // PlaybackHost
    void PresentFrame() override;
    bool TakePreparedStep(int32_t step, int32_t textureEdge, FramesChanged& changed) override;
    int32_t CountStepEntries(int32_t step) const override;
    int32_t CountStepEntriesBefore(int32_t step) const override;
    int32_t EntryCount() const override { return m_nEntries; }
    int32_t CurrentEntry() const override { return m_nCurrent; }

    // The software path (the bitmap presenter) is the active one.
    bool SoftwareActive() const { return m_pPresenter != nullptr && m_pPresenter == m_pBitmap.get(); }
    // The presenters; the window is null when OpenGL on a window is not usable.
    COpenGLBitmap* Bitmap() const { return m_pBitmap.get(); }
    COpenGLwnd* GLWindow() const { return m_pGLWnd.get(); }
    const std::vector<PlaylistEntry>& Playlist() const { return m_pPlaylist; }
    // Ping-pong playback runs towards the end of the playlist.
    bool Forward() const { return m_bForward; }
    // The show is on view (ShowPlayback).
    bool Showing() const { return m_bShowing; }
    UINT_PTR TimerId() const { return m_nTimerId; }
    // The preparation of the step that playback reaches next.
    AheadPreparation& Ahead() { return m_ahead; }

    // Read and set by the owners' control panel and saver window.
    bool m_bPlaying = false;
    bool m_bLoop = false;
    bool m_bPingPong = false;
    int m_cxClient = 0;
    int m_cyClient = 0;
    int32_t m_nEntries = 0;
    int32_t m_nCurrent = 0;
    bool m_bHardwareUsable = false;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnClose() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonDown(UINT nFlags, CPoint point) override;

private:
    // Playback stops (asked to, or at an end of the playlist); the play
    // button shows its stopped look.
    void StopPlayback();
    // Moves the panel's slider to the current entry.
    void UpdateSlider();
    // Has the active presenter draw the current entry, then asks for the
    // step that playback reaches next to be prepared ahead.
    void RenderCurrent();
    void ButtonDown();

    bool m_bShowing = false;
    bool m_bForward = true;
    int m_cxFrame = 10;
    int m_cyFrame = 10;
    UINT_PTR m_nTimerId = 0;
    std::vector<PlaylistEntry> m_pPlaylist;
    std::vector<int32_t> m_runStarts;  // PlaylistRunStarts of the playlist
    std::unique_ptr<COpenGLwnd> m_pGLWnd;
    std::unique_ptr<COpenGLBitmap> m_pBitmap;
    // The one of the two that draws: the bitmap on the software path, the window otherwise.
    Presenter* m_pPresenter = nullptr;
    PlaybackContext& m_context;
    AheadPreparation m_ahead{m_context.show};
    PlaybackPanelHooks* m_pPanel = nullptr;
    PlaybackMouseHooks* m_pMouse = nullptr;
};
