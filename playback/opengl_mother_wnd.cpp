/*
 * Connects the playback model to the screen through one of two interchangeable presenters. A timer
 * tick moves the model, the model calls back through the listener interface, and the callback
 * draws the new entry. On the bitmap path the picture is then copied to this window, while the
 * OpenGL child swaps its own buffers. Creation must come before switching presenters, since
 * OnCreate builds both.
 */
#include "playback/opengl_mother_wnd.h"

COpenGLMotherWnd::COpenGLMotherWnd(PlaybackContext& context, PlaybackModel& model) : m_context(context), m_model(model)
{
    // Callbacks may arrive before the window exists; the handlers below cope because they test
    // m_pPresenter for null.
    m_model.AddListener(this);
}

COpenGLMotherWnd::~COpenGLMotherWnd()
{
    // Unregistering comes first, so no model callback can reach a presenter that is being
    // destroyed.
    m_model.RemoveListener(this);
    m_pPresenter = nullptr;
    m_pGLWnd.reset();
    m_pBitmap.reset();
}

BOOL COpenGLMotherWnd::CreateHost(CWnd* owner)
{
    return Create(nullptr, kWindowText, WS_CHILD, RECT{0, 0, 10, 10}, owner, kHostId);
}

int COpenGLMotherWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    m_cxFrame = m_cyFrame = 10;
    m_pBitmap = std::make_unique<COpenGLBitmap>(m_context, m_model);
    m_pBitmap->Create(10, 10);

    m_pGLWnd = std::make_unique<COpenGLwnd>(m_context, m_model);
    const bool created = m_pGLWnd->Create(nullptr, kWindowText, WS_CHILD, RECT{0, 0, 10, 10}, this, kPresenterId);
    if (created) {
        m_pGLWnd->ShowWindow(SW_HIDE);
    }
    // Creation can succeed without a usable context, because the child's OnCreate returns 0 even
    // then, so both results are tested.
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
        // Returns at once here: the OpenGL window is already the active presenter and stays hidden
        // until ShowPlayback.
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
    // Only recorded: the presenters are sized by SetFrameSize, not by the host's client area.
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
    if (show == m_model.Showing()) {
        return;
    }
    m_model.SetShowing(show);
    const int command = show ? SW_SHOW : SW_HIDE;
    ShowWindow(command);
    // On the software path the child stays hidden, or it would cover the bitmap's picture.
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
    // A new bitmap is shown at once; the window presenter repaints itself.
    if (SoftwareActive()) {
        PresentFrame();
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
    ShowWindow(m_model.Showing() ? SW_SHOW : SW_HIDE);
    m_pPresenter = m_pBitmap.get();
    m_pPresenter->MarkDirty();
}

void COpenGLMotherWnd::UseHardwareRendering()
{
    if (!SoftwareActive() || !m_bHardwareUsable) {
        return;
    }
    // The context must be current before the resize, because the child's OnSize sets viewport and
    // projection on whichever context is current.
    m_pGLWnd->MakeCurrentAndShow();
    m_pGLWnd->SetWindowPos(nullptr, 0, 0, m_cxFrame, m_cyFrame, SWP_NOZORDER);
    const int command = m_model.Showing() ? SW_SHOW : SW_HIDE;
    ShowWindow(command);
    // MakeCurrentAndShow shows the child unconditionally; this hides it again when playback is not
    // on view.
    m_pGLWnd->ShowWindow(command);
    m_pPresenter = m_pGLWnd.get();
    m_pPresenter->MarkDirty();
}

void COpenGLMotherWnd::OnPlaylistBuilt(int32_t entries)
{
    m_context.overlays.overlaysEnabled = true;
    m_context.overlays.overlayDirty = true;
    // An empty playlist has no element 0 to read.
    if (entries > 0 && m_pPresenter != nullptr) {
        const PlaylistEntry& first = m_model.Playlist()[0];
        m_pPresenter->MarkDirty(first.step, first.frame);
    }
}

void COpenGLMotherWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The model moves only while it plays on view; OnEntryChanged draws the move.
    m_model.Tick();
    CWnd::OnTimer(nIDEvent);
}

void COpenGLMotherWnd::OnEntryChanged(int32_t)
{
    DrawCurrent();
    // The window presenter has swapped its frame onto the screen already.
    if (SoftwareActive()) {
        PresentFrame();
    }
}

void COpenGLMotherWnd::DrawCurrent()
{
    if (m_pPresenter == nullptr) {
        return;
    }
    const PlaylistEntry& entry = m_model.Entry();
    m_pPresenter->RenderFrame(entry.step, entry.frame, &m_ahead);
    // A negative step means there is nothing to prepare. The request follows RenderFrame, which is
    // handed the same m_ahead for the present entry.
    const int32_t next = m_model.NextStepInPlay();
    if (next >= 0 && m_pPresenter->PreparedEdge() > 0) {
        m_ahead.Request(next, m_pPresenter->PreparedEdge());
    }
}

void COpenGLMotherWnd::OnPaint()
{
    // Constructed before the early return, since it validates the update region; otherwise Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_model.Showing() || m_model.EntryCount() == 0) {
        return;
    }
    DrawCurrent();
    if (m_pPresenter != nullptr) {
        m_pPresenter->Present(dc, m_cxFrame, m_cyFrame);
    }
}

void COpenGLMotherWnd::PresentFrame()
{
    if (!m_model.Showing() || m_pPresenter == nullptr) {
        return;
    }
    CClientDC dc(this);
    m_pPresenter->Present(dc, m_cxFrame, m_cyFrame);
}

// Also receives moves forwarded by the OpenGL child, whose coordinates fit unchanged because it
// sits at (0, 0) in the host.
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
