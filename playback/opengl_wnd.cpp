#include "playback/opengl_wnd.h"

#include "framework/gl/current_context.h"
#include "playback/frame_texture.h"
#include "playback/layer_geometry.h"
#include "playback/mesh_drawing.h"

#include <algorithm>
#include <cmath>

COpenGLwnd::COpenGLwnd(PlaybackContext& context, const PlaylistPosition& position) : Presenter(context, position)
{
}

COpenGLwnd::~COpenGLwnd()
{
    if (m_hWnd != 0) {
        DestroyWindow();
    }
}

BOOL COpenGLwnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int COpenGLwnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    ReleaseCurrentContext();
    // Double-buffered RGBA with a depth buffer, on the window.
    m_pGLContext = WindowGlContext::Create(m_hWnd);
    if (m_pGLContext == nullptr || !m_pGLContext->MakeCurrent()) {
        m_pGLContext.reset();
        return 0;
    }
    SetUpPresenterState();
    GLuint names[3];
    glGenTextures(3, names);
    m_texFrameA = names[0];
    m_texFrameB = names[1];
    m_texOverlay = names[2];
    for (int edge : {1024, 512, 256}) {
        if (TryTextureEdge(edge)) {
            m_bUsable = true;
            break;
        }
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    m_nOverlayEdgeLimit = largest;
    return 0;
}

bool COpenGLwnd::TryTextureEdge(int edge)
{
    m_nTextureEdge = edge;
    const GLuint names[3] = {m_texFrameA, m_texFrameB, m_texOverlay};
    AllocateTexture(m_texFrameA, edge, 3, GL_BGR_EXT);
    AllocateTexture(m_texFrameB, edge, 3, GL_BGR_EXT);
    AllocateTexture(m_texOverlay, edge, 4, GL_BGRA_EXT);
    m_nOverlayEdge = edge;
    GLboolean resident[3] = {GL_FALSE, GL_FALSE, GL_FALSE};
    // When all are resident the answer is true and the array stays untouched.
    const bool all = glAreTexturesResident(3, names, resident) == GL_TRUE;
    for (int i = 0; i < 3; ++i) {
        m_bResident[i] = all || resident[i] == GL_TRUE;
    }
    if (all || m_bResident[2]) {
        return true;
    }
    if (m_bResident[1]) {
        glDeleteTextures(1, &m_texFrameB);
    }
    if (m_bResident[0]) {
        glDeleteTextures(1, &m_texFrameA);
    }
    return false;
}

void COpenGLwnd::OnDestroy()
{
    m_pGLContext.reset();
    CWnd::OnDestroy();
}

void COpenGLwnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (cx <= 0 || cy <= 0) {
        return;
    }
    m_cxView = cx;
    m_cyView = cy;
    // Acts on the current context, which is this window's on the hardware path.
    glViewport(0, 0, cx, cy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
}

void COpenGLwnd::OnPaint()
{
    CPaintDC dc(this);
    RenderFrame(m_nStep, m_nFrame, nullptr);
}

BOOL COpenGLwnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void COpenGLwnd::MakeCurrentAndShow()
{
    if (m_pGLContext != nullptr) {
        m_pGLContext->MakeCurrent();
    }
    ShowWindow(SW_SHOW);
}

void COpenGLwnd::Resize(int cx, int cy)
{
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
    Invalidate(FALSE);
}

void COpenGLwnd::Present(CDC&, int, int)
{
    Invalidate(FALSE);
}

void COpenGLwnd::RenderFrame(int32_t step, int32_t frame, AheadPreparation* ahead)
{
    if (!m_bUsable) {
        return;
    }
    FitOverlayEdge();
    // The layer keeps the view's shape: as large as the view when the
    // overlay texture holds it, else shrunk evenly to fit, so captions
    // stretch alike in both directions.
    const SIZE layerSize = LayerSizeForView(m_cxView, m_cyView, m_nOverlayEdge);
    FramesChanged changed;
    if (!PrepareEntry(step, frame, layerSize.cx, layerSize.cy, m_nTextureEdge, m_nOverlayEdge, false, ahead, changed)) {
        return;
    }
    if (changed.changedA) {
        UploadFrameRaster(m_texFrameA, m_context.rasters.frameRasterA, m_nTextureEdge);
    }
    if (changed.changedB) {
        UploadFrameRaster(m_texFrameB, m_context.rasters.frameRasterB, m_nTextureEdge);
    }
    const OverlaySurface* layer = m_context.overlays.overlaySurface;
    if (m_bOverlayActive && layer != nullptr) {
        UploadOverlay(*layer);
    }
    ClearFrame();
    DrawStepPicture(*m_context.show.steps[m_nStep], m_nFrame, m_nFrames, m_context.rasters.frameRasterA,
                    m_context.rasters.frameRasterB, m_texFrameA, m_texFrameB, m_nTextureEdge, kWindowMapping);
    if (m_bOverlayActive && layer != nullptr) {
        DrawOverlayQuad(*layer);
    }
    glFlush();
    m_pGLContext->SwapBuffers();
}

void COpenGLwnd::FitOverlayEdge()
{
    int edge = m_nTextureEdge;
    while (edge < std::max(m_cxView, m_cyView) && edge <= m_nOverlayEdgeLimit / 2) {
        edge *= 2;
    }
    if (edge == m_nOverlayEdge) {
        return;
    }
    glGetError();  // an error flag an earlier call left is not this allocation's
    AllocateTexture(m_texOverlay, edge, 4, GL_BGRA_EXT);
    if (glGetError() != GL_NO_ERROR) {
        // No room for it: from now on the layer is shrunk to fit T instead.
        m_nOverlayEdgeLimit = m_nTextureEdge;
        edge = m_nTextureEdge;
        AllocateTexture(m_texOverlay, edge, 4, GL_BGRA_EXT);
    }
    m_nOverlayEdge = edge;
    // The layer is composed again at its new size, and the new storage,
    // which holds nothing yet, gets the whole of it.
    MarkDirty();
    m_bOverlayLoaded = false;
}

void COpenGLwnd::UploadOverlay(const OverlaySurface& layer)
{
    // Within one composition only the captions move: what they covered at
    // the last upload and what they cover now is all that changed.
    const OverlayLayer& overlays = m_context.overlays;
    const CRect whole(0, 0, layer.width, layer.height);
    CRect changed = whole;
    if (m_bOverlayLoaded && overlays.compositions == m_nUploadedComposition) {
        CRect stamped(0, 0, 0, 0);
        const std::vector<RECT>* uploadedAndNow[] = {&m_overlayStamps, &overlays.stamps};
        for (const std::vector<RECT>* stamps : uploadedAndNow) {
            for (const RECT& stamp : *stamps) {
                if (!CRect(stamp).IsRectEmpty()) {
                    stamped = stamped.Union(stamp);
                }
            }
        }
        changed = stamped.Intersection(whole);
    }
    m_bOverlayLoaded = true;
    m_nUploadedComposition = overlays.compositions;
    m_overlayStamps = overlays.stamps;
    if (changed.IsRectEmpty()) {
        return;
    }
    // Layer rows are bottom-up, as texture rows are.
    const int32_t firstRow = layer.height - changed.bottom;
    glBindTexture(GL_TEXTURE_2D, m_texOverlay);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, layer.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed.left, firstRow, changed.Width(), changed.Height(), GL_RGBA,
                    GL_UNSIGNED_BYTE,
                    layer.pixels.get() + static_cast<size_t>(firstRow) * layer.stride + 4 * changed.left);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void COpenGLwnd::DrawOverlayQuad(const OverlaySurface& layer)
{
    // The layer fills the texture's lower-left corner; it is drawn over the
    // whole view, top-left corner to top-left corner, one texel per pixel
    // when it is as large as the view.
    if (layer.width <= 0 || layer.height <= 0) {
        return;
    }
    const float s = static_cast<float>(double(layer.width) / m_nOverlayEdge);
    const float t = static_cast<float>(double(layer.height) / m_nOverlayEdge);
    glBindTexture(GL_TEXTURE_2D, m_texOverlay);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(1, 1, 1);
    // The quad is drawn over the layer's regions only: elsewhere the layer is
    // transparent and would leave the picture as it is.
    const double kx = double(m_cxView) / layer.width;
    const double ky = double(m_cyView) / layer.height;
    glEnable(GL_SCISSOR_TEST);
    for (const RECT& region : m_context.overlays.regions) {
        const auto left = static_cast<GLint>(std::lround(region.left * kx));
        const auto right = static_cast<GLint>(std::lround(region.right * kx));
        const auto top = static_cast<GLint>(std::lround(region.top * ky));
        const auto bottom = static_cast<GLint>(std::lround(region.bottom * ky));
        glScissor(left, m_cyView - bottom, right - left, bottom - top);
        glBegin(GL_QUADS);
        glTexCoord2f(0, t);
        glVertex3f(0, 1, 0);
        glTexCoord2f(s, t);
        glVertex3f(1, 1, 0);
        glTexCoord2f(s, 0);
        glVertex3f(1, 0, 0);
        glTexCoord2f(0, 0);
        glVertex3f(0, 0, 0);
        glEnd();
    }
    glDisable(GL_SCISSOR_TEST);
}

void COpenGLwnd::ForwardToHost(UINT message, UINT nFlags, CPoint point)
{
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
    }
}

void COpenGLwnd::OnMouseMove(UINT nFlags, CPoint point)
{
    ForwardToHost(WM_MOUSEMOVE, nFlags, point);
}
void COpenGLwnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    ForwardToHost(WM_LBUTTONDOWN, nFlags, point);
}
void COpenGLwnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    ForwardToHost(WM_RBUTTONDOWN, nFlags, point);
}
void COpenGLwnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    ForwardToHost(WM_MBUTTONDOWN, nFlags, point);
}
