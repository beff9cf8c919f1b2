/*
 * Runs the show in the saver's window and decides when user activity ends it. OnCreate prepares a
 * hidden playback host and a timer; the first tick starts the show, and later ticks retry a failed
 * input grab or follow a lent window's size. Keys, buttons, pointer movement and activation
 * changes lead to CloseIfStarted, which posts WM_CLOSE. OnDestroy then undoes the set-up and ends
 * the message loop.
 */
#include "saver/saver_wnd.h"

#include "framework/dc.h"
#include "framework/native/input_grab.h"
#include "framework/system_parameters.h"

#include <cstdlib>

CSaverWnd::CSaverWnd(PlaybackBundle& playback, const SaverDisplay& display, bool borrowed)
    : m_playback(playback), m_display(display), m_bBorrowed(borrowed)
{
}

CSaverWnd::~CSaverWnd() = default;

int CSaverWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);
    // The reference point for HasMouseMoved; it is not updated later, so slow drift adds up.
    GetCursorPos(&m_ptStart);
    m_nMoveThreshold = 3;

    m_pHost = std::make_unique<COpenGLMotherWnd>(m_playback.context, m_playback.model);
    if (!m_pHost->CreateHost(this)) {
        // Without its host the saver would show nothing: no window either.
        m_pHost.reset();
        return -1;
    }
    // Mouse input over the host goes to the host's window, so it has to be handed back to this
    // one.
    m_pHost->SetMouseHooks(this);
    m_pHost->ShowPlayback(false);
    m_nTimerId = SetTimer(kStartTimerId, kStartDelay, nullptr);
    return 0;
}

void CSaverWnd::OnDestroy()
{
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    PostQuitMessage(0);
    KillTimer(m_nTimerId);
    if (m_bInputGrabbed) {
        framework::ReleaseInputGrab();
    }
    m_pHost.reset();
    CWnd::OnDestroy();
}

void CSaverWnd::OnPaint()
{
    // The class background is black; nothing else to draw.
    CPaintDC dc(this);
}

// The timer keeps running after the start. If GrabInput fails, m_bInputGrabbed stays false and the
// next tick, half a second later, tries again.
void CSaverWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Full screen, every key and click is ours, with or without a window
    // manager; the grab waits until the window is shown.
    if (!m_display.previewMode && !m_bBorrowed && !m_bInputGrabbed) {
        m_bInputGrabbed = framework::GrabInput(m_hWnd);
    }
    if (!m_bStarted) {
        StartShow();
    } else if (m_bBorrowed) {
        FollowLentWindow();
    }
    CWnd::OnTimer(nIDEvent);
}

// With stretch set, an 800 x 600 canvas on a 1920 x 1080 screen is scaled by 1.8, the smaller of
// 2.4 and 1.8: the host becomes 1440 x 1080 at x 240, and captions are sized for height 1080.
void CSaverWnd::FitHost()
{
    RECT client{};
    GetClientRect(&client);
    const Show& show = m_playback.context.show;
    const ShowPlacement placement =
        FitShow(show.canvasWidth, show.canvasHeight, m_display, client.right - client.left, client.bottom - client.top);
    m_playback.overlays.captionCanvasHeight = placement.height;
    m_pHost->SetWindowPos(nullptr, placement.x, placement.y, placement.width, placement.height, SWP_NOZORDER);
    m_pHost->SetFrameSize(placement.width, placement.height);
}

void CSaverWnd::FollowLentWindow()
{
    CWnd* lent = GetParent();
    RECT lentClient{};
    RECT client{};
    if (lent != nullptr) {
        lent->GetClientRect(&lentClient);
    }
    GetClientRect(&client);
    // An empty size: the window is going away, and we with it.
    if (lentClient.right <= 0 || lentClient.bottom <= 0 ||
        (lentClient.right == client.right && lentClient.bottom == client.bottom)) {
        return;
    }
    // The new screen size and the move come first, because FitHost measures against both.
    m_display.screenWidth = lentClient.right;
    m_display.screenHeight = lentClient.bottom;
    MoveWindow(0, 0, lentClient.right, lentClient.bottom);
    FitHost();
}

void CSaverWnd::StartShow()
{
    FitHost();
    const Show& show = m_playback.context.show;
    m_playback.model.BuildPlaylist(show.pingPong, show.loop);
    m_playback.overlays.overlayDirty = true;
    if (m_playback.context.useHardwareAcceleration) {
        m_pHost->UseHardwareRendering();
    } else {
        m_pHost->UseSoftwareRendering();
    }
    m_pHost->ShowPlayback(true);
    m_playback.model.Play(true);
    // Set last: until here CloseIfStarted does nothing, so input during the first half second
    // cannot end the saver.
    m_bStarted = true;
}

void CSaverWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Neither a second screen saver nor a close request while this one runs.
    if (nID == SC_SCREENSAVE || nID == SC_CLOSE) {
        return;
    }
    CWnd::OnSysCommand(nID, lParam);
}

// Refusing deactivation with FALSE keeps the window active on Windows. The first activation is
// just remembered; a second one counts as user activity.
BOOL CSaverWnd::OnNcActivate(BOOL bActive)
{
    if (!bActive) {
        return FALSE;
    }
    if (m_bWasActive) {
        CloseIfStarted();
    }
    m_bWasActive = true;
    return CWnd::OnNcActivate(bActive);
}

void CSaverWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if (nState == WA_INACTIVE) {
        CloseIfStarted();
    }
    CWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CSaverWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    if (!bActive) {
        CloseIfStarted();
    }
    CWnd::OnActivateApp(bActive, dwThreadID);
}

// The input handlers can still call the base class after CloseIfStarted, since the close is posted
// and handled later.
void CSaverWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CloseIfStarted();
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSaverWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CloseIfStarted();
    CWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CSaverWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CloseIfStarted();
    CWnd::OnLButtonDown(nFlags, point);
}

void CSaverWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    CloseIfStarted();
    CWnd::OnMButtonDown(nFlags, point);
}

void CSaverWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CloseIfStarted();
    CWnd::OnRButtonDown(nFlags, point);
}

void CSaverWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (HasMouseMoved()) {
        CloseIfStarted();
    }
    CWnd::OnMouseMove(nFlags, point);
}

// Reads the pointer in screen coordinates, so the answer is the same for this window and its host.
// From a start at 100,100 the point 103,103 is within the threshold, while 104,100 is beyond it.
bool CSaverWnd::HasMouseMoved() const
{
    POINT now{};
    GetCursorPos(&now);
    return std::abs(now.x - m_ptStart.x) > m_nMoveThreshold || std::abs(now.y - m_ptStart.y) > m_nMoveThreshold;
}

void CSaverWnd::CloseIfStarted()
{
    // In a lent window the lending program owns the input and ends us.
    if (m_bStarted && !m_bBorrowed) {
        PostMessage(WM_CLOSE);
    }
}

// The point is ignored because HasMouseMoved asks for the pointer position itself.
void CSaverWnd::OnPlaybackMouseMove(CPoint)
{
    if (HasMouseMoved()) {
        CloseIfStarted();
    }
}

void CSaverWnd::OnPlaybackButtonDown()
{
    CloseIfStarted();
}
