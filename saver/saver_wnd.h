#pragma once

#include "framework/wnd.h"
#include "playback/opengl_mother_wnd.h"
#include "playback/playback_context.h"
#include "playback/playback_hooks.h"
#include "saver/show_fit.h"

#include <memory>

// The screen saver's window, full screen or inside the preview pane. It owns
// the playback host, starts the show half a second after its creation,
// fitted and centred, and once the show has started closes on the first
// key, mouse button, movement of more than 3 pixels or loss of activation.
class CSaverWnd : public CWnd, public PlaybackMouseHooks {
public:
    static constexpr UINT_PTR kStartTimerId = 669;
    static constexpr UINT kStartDelay = 500;
    static constexpr UINT kHostId = 122;

    CSaverWnd(PlaybackContext& context, const SaverDisplay& display);
    ~CSaverWnd() override;

    bool HasStarted() const { return m_bStarted; }
    // The pointer stands more than the threshold away, along either axis,
    // from where it stood when the window was created.
    bool HasMouseMoved() const;
    void CloseIfStarted();

    // The host forwards its mouse input here.
    void OnPlaybackMouseMove(CPoint point) override;
    void OnPlaybackButtonDown() override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    BOOL OnNcActivate(BOOL bActive) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

private:
    // Fits the show to the window, builds the playlist and plays.
    void StartShow();

    PlaybackContext& m_context;
    const SaverDisplay m_display;
    std::unique_ptr<COpenGLMotherWnd> m_pHost;
    POINT m_ptStart{};
    int m_nMoveThreshold = 3;
    bool m_bStarted = false;
    // Whether the window has been activated before: its first activation may
    // come late from a window manager and is no sign of the user.
    bool m_bWasActive = false;
    UINT_PTR m_nTimerId = 0;
};
