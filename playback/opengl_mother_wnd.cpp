#include "playback/opengl_mother_wnd.h"

#include "playback/playlist_walk.h"

#include <algorithm>

COpenGLMotherWnd::COpenGLMotherWnd(PlaybackContext& context) : m_context(context)
{
}

COpenGLMotherWnd::~COpenGLMotherWnd()
{
    m_pPresenter = nullptr;
    m_pGLWnd.reset();
    m_pBitmap.reset();
}

int COpenGLMotherWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    m_cxFrame = m_cyFrame = 10;
    m_pBitmap = std::make_unique<COpenGLBitmap>(m_context, *this);
    m_pBitmap->Create(10, 10);

    m_pGLWnd = std::make_unique<COpenGLwnd>(m_context, *this);
    const bool created = m_pGLWnd->Create(nullptr, "Morph Control", WS_CHILD, RECT{0, 0, 10, 10}, this, 123);
    if (created) {
        m_pGLWnd->ShowWindow(SW_HIDE);
    }
    m_bHardwareUsable = created && m_pGLWnd->Usable();
    // The window's context is current now: its path is the active one.
    m_pPresenter = m_pGLWnd.get();
    if (!m_bHardwareUsable) {
        // No OpenGL on a window: the software path for good.
        m_context.useHardwareAcceleration = false;
        m_pPresenter = nullptr;
        m_pGLWnd.reset();
        UseSoftwareRendering();
    }
    if (m_context.useHardwareAcceleration) {
        UseHardwareRendering();
    } else {
        UseSoftwareRendering();
    }
    m_nTimerId = SetTimer(kTimerId, kTimerPeriod, nullptr);
    return 0;
}

void COpenGLMotherWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_cxClient = cx;
    m_cyClient = cy;
}

void COpenGLMotherWnd::OnClose()
{
    KillTimer(m_nTimerId);
    CWnd::OnClose();
}

void COpenGLMotherWnd::ShowPlayback(bool show)
{
    if (show == m_bShowing) {
        return;
    }
    m_bShowing = show;
    const int command = show ? SW_SHOW : SW_HIDE;
    ShowWindow(command);
    if (m_pGLWnd != nullptr && m_pPresenter == m_pGLWnd.get()) {
        m_pGLWnd->ShowWindow(command);
    }
}

void COpenGLMotherWnd::SetFrameSize(int cx, int cy)
{
    m_cxFrame = cx;
    m_cyFrame = cy;
    if (m_pPresenter != nullptr) {
        m_pPresenter->Resize(cx, cy);
    }
}

void COpenGLMotherWnd::UseSoftwareRendering()
{
    if (SoftwareActive()) {
        return;
    }
    if (m_pGLWnd != nullptr) {
        m_pGLWnd->ShowWindow(SW_HIDE);
    }
    m_pBitmap->Activate(m_cxFrame, m_cyFrame);
    ShowWindow(m_bShowing ? SW_SHOW : SW_HIDE);
    m_pPresenter = m_pBitmap.get();
    m_pPresenter->MarkDirty();
}

void COpenGLMotherWnd::UseHardwareRendering()
{
    if (!SoftwareActive() || !m_bHardwareUsable) {
        return;
    }
    m_pGLWnd->MakeCurrentAndShow();
    m_pGLWnd->SetWindowPos(nullptr, 0, 0, m_cxFrame, m_cyFrame, SWP_NOZORDER);
    const int command = m_bShowing ? SW_SHOW : SW_HIDE;
    ShowWindow(command);
    m_pGLWnd->ShowWindow(command);
    m_pPresenter = m_pGLWnd.get();
    m_pPresenter->MarkDirty();
}

void COpenGLMotherWnd::BuildPlaylist(bool pingPong, bool loop)
{
    const bool wasPlaying = m_bPlaying;
    m_bPlaying = false;
    m_bPingPong = pingPong;
    m_bLoop = loop;
    m_context.overlays.overlaysEnabled = true;
    m_context.overlays.overlayDirty = true;

    m_pPlaylist.clear();
    m_runStarts.clear();
    m_nEntries = m_nCurrent = 0;
    if (m_context.show.stepCount <= 0) {
        return;
    }
    m_pPlaylist = BuildPlaylistEntries(m_context.show);
    if (m_pPlaylist.empty()) {
        return;
    }
    m_runStarts = PlaylistRunStarts(m_pPlaylist);
    m_nEntries = static_cast<int32_t>(m_pPlaylist.size());
    m_nCurrent = 0;
    if (m_pPanel != nullptr) {
        m_pPanel->SetSliderMaximum(m_nEntries);
        if (m_pPanel->SliderPosition() >= m_nEntries - 1) {
            m_pPanel->MoveSlider(m_nEntries - 1);
        }
    }
    if (m_pPresenter != nullptr) {
        m_pPresenter->MarkDirty(m_pPlaylist[0].step, m_pPlaylist[0].frame);
    }
    m_bPlaying = wasPlaying;
}

void COpenGLMotherWnd::Play(bool play)
{
    if (!play) {
        StopPlayback();
        return;
    }
    if (!m_bShowing || m_nEntries == 0) {
        return;
    }
    if (!m_bPingPong && m_nCurrent >= m_nEntries - 1) {
        m_nCurrent = 0;
    }
    m_bPlaying = true;
    if (m_pPanel != nullptr) {
        m_pPanel->ShowPlayButton(true);
    }
}

void COpenGLMotherWnd::StepFrame(bool forward)
{
    if (!m_bShowing || m_nEntries == 0) {
        return;
    }
    StopPlayback();
    if (forward) {
        if (m_nCurrent >= m_nEntries - 1) {
            return;
        }
        ++m_nCurrent;
    } else {
        if (m_nCurrent <= 0) {
            return;
        }
        --m_nCurrent;
    }
    UpdateSlider();
    RenderCurrent();
}

void COpenGLMotherWnd::SeekToSlider()
{
    if (!m_bShowing || m_nEntries == 0) {
        return;
    }
    StopPlayback();
    // The slider's range is the playlist's; a position outside it is kept inside.
    m_nCurrent = std::clamp(m_pPanel != nullptr ? m_pPanel->SliderPosition() : m_nCurrent, 0, m_nEntries - 1);
    RenderCurrent();
}

void COpenGLMotherWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (!m_bPlaying || !m_bShowing) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nEntries == 0) {
        return;
    }
    if (!AdvancePlaylist(m_nEntries, m_bLoop, m_bPingPong, m_nCurrent, m_bForward)) {
        StopPlayback();
        return;
    }
    UpdateSlider();
    RenderCurrent();
    CWnd::OnTimer(nIDEvent);
}

void COpenGLMotherWnd::StopPlayback()
{
    m_bPlaying = false;
    if (m_pPanel != nullptr) {
        m_pPanel->ShowPlayButton(false);
    }
}

void COpenGLMotherWnd::UpdateSlider()
{
    if (m_pPanel != nullptr) {
        m_pPanel->MoveSlider(m_nCurrent);
    }
}

void COpenGLMotherWnd::RenderCurrent()
{
    if (m_pPresenter == nullptr) {
        return;
    }
    const PlaylistEntry& entry = m_pPlaylist[m_nCurrent];
    m_pPresenter->RenderFrame(entry.step, entry.frame);
    const int32_t next = NextStepInPlay(m_pPlaylist, m_runStarts, m_nCurrent, m_bForward, m_bLoop, m_bPingPong);
    if (next >= 0 && m_pPresenter->PreparedEdge() > 0) {
        m_ahead.Request(next, m_pPresenter->PreparedEdge());
    }
}

bool COpenGLMotherWnd::TakePreparedStep(int32_t step, int32_t textureEdge, FramesChanged& changed)
{
    return m_ahead.Take(step, textureEdge, m_context.rasters, changed);
}

void COpenGLMotherWnd::OnPaint()
{
    CPaintDC dc(this);
    if (!m_bShowing || m_nEntries == 0) {
        return;
    }
    RenderCurrent();
    if (m_pPresenter != nullptr) {
        m_pPresenter->Present(dc, m_cxFrame, m_cyFrame);
    }
}

void COpenGLMotherWnd::PresentFrame()
{
    if (!m_bShowing || m_pPresenter == nullptr) {
        return;
    }
    CClientDC dc(this);
    m_pPresenter->Present(dc, m_cxFrame, m_cyFrame);
}

int32_t COpenGLMotherWnd::CountStepEntries(int32_t step) const
{
    if (m_context.show.stepCount <= 0) {
        return 0;
    }
    return static_cast<int32_t>(std::count_if(m_pPlaylist.begin(), m_pPlaylist.end(),
                                              [step](const PlaylistEntry& e) { return e.step == step; }));
}

int32_t COpenGLMotherWnd::CountStepEntriesBefore(int32_t step) const
{
    if (m_context.show.stepCount <= 0 || m_nEntries == 0) {
        return 0;
    }
    return static_cast<int32_t>(std::count_if(m_pPlaylist.begin(), m_pPlaylist.begin() + m_nCurrent,
                                              [step](const PlaylistEntry& e) { return e.step == step; }));
}

void COpenGLMotherWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pMouse != nullptr) {
        m_pMouse->OnPlaybackMouseMove(point);
    } else {
        CWnd::OnMouseMove(nFlags, point);
    }
}

void COpenGLMotherWnd::ButtonDown()
{
    if (m_pMouse != nullptr) {
        m_pMouse->OnPlaybackButtonDown();
    }
}

void COpenGLMotherWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    ButtonDown();
}

void COpenGLMotherWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
    ButtonDown();
}

void COpenGLMotherWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnMButtonDown(nFlags, point);
    ButtonDown();
}
