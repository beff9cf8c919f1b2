#pragma once

#include "framework/wnd.h"
#include "playback/opengl_mother_wnd.h"
#include "playback/playback_bundle.h"
#include "playback/playback_mouse_hooks.h"
#include "saver/show_fit.h"

#include <memory>

// The screen saver's window, full screen or inside the preview pane. It owns
// the playback host, starts the show half a second after its creation,
// fitted and centred, and once the show has started closes on the first
// key, mouse button, movement of more than 3 pixels or loss of activation.
// Full screen it takes the keyboard and the pointer and hides the pointer.
// Inside a window another program lends (xscreensaver's), it covers that
// window, which stands in for the screen, follows its size and leaves the
// decision to stop to that program.
class CSaverWnd : public CWnd, public PlaybackMouseHooks {
public:
    static constexpr UINT_PTR kStartTimerId = 669;
    static constexpr UINT kStartDelay = 500;

    CSaverWnd(PlaybackBundle& playback, const SaverDisplay& display, bool borrowed);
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
    // Places the host with the show fitted to the client area; captions are
    // sized for the fitted height.
    void FitHost();
    // Takes the lent window's new size as our own and as the screen's.
    void FollowLentWindow();

    PlaybackBundle& m_playback;
    SaverDisplay m_display;
    const bool m_bBorrowed;
    std::unique_ptr<COpenGLMotherWnd> m_pHost;
    POINT m_ptStart{};
    int m_nMoveThreshold = 3;
    bool m_bStarted = false;
    // Whether the window has been activated before: its first activation may
    // come late from a window manager and is no sign of the user.
    bool m_bWasActive = false;
    // Full screen: whether keyboard and pointer are ours.
    bool m_bInputGrabbed = false;
    UINT_PTR m_nTimerId = 0;
};
