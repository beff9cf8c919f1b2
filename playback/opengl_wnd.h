#pragma once

#include "framework/dc.h"
#include "framework/gl/window_gl_context.h"
#include "framework/wnd.h"
#include "playback/presenter.h"

#include "framework/gl/gl_api.h"

#include <cstdint>
#include <memory>
#include <vector>

// The hardware presenter: a child window of the host with its own
// double-buffered OpenGL context, frame textures A and B of edge T (1024,
// 512 or 256, whichever is accepted first) and an overlay texture of edge
// T, or larger on a view larger than T.
class COpenGLwnd : public CWnd, public Presenter {
public:
    COpenGLwnd(PlaybackContext& context, const PlaylistPosition& position);
    ~COpenGLwnd() override;

    // Makes this window's context current and shows the window.
    void MakeCurrentAndShow();
    // The window has a context and accepted a texture edge.
    bool Usable() const { return m_bUsable; }
    int TextureEdge() const { return m_nTextureEdge; }
    int ViewWidth() const { return m_cxView; }

    // Presenter
    // Resizes the window and has it repainted.
    void Resize(int cx, int cy) override;
    // Draws one playlist entry and swaps it onto the window.
    void RenderFrame(int32_t step, int32_t frame, AheadPreparation* ahead) override;
    // Has the window repainted; `target` is not used.
    void Present(CDC& target, int cx, int cy) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // Mouse messages go to the host, which handles them for the whole view.
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonDown(UINT nFlags, CPoint point) override;

private:
    bool TryTextureEdge(int edge);
    // Gives the overlay texture an edge that holds the whole view when the
    // implementation allows one, else keeps T.
    void FitOverlayEdge();
    void UploadOverlay(const OverlaySurface& layer);
    void DrawOverlayQuad(const OverlaySurface& layer);
    void ForwardToHost(UINT message, UINT nFlags, CPoint point);

    bool m_bUsable = false;
    int m_nTextureEdge = 0;
    std::unique_ptr<WindowGlContext> m_pGLContext;
    int m_cxView = 0;
    int m_cyView = 0;
    GLuint m_texFrameA = 0;
    GLuint m_texFrameB = 0;
    GLuint m_texOverlay = 0;
    int m_nOverlayEdge = 0;       // the overlay texture's edge: T, or larger on a larger view
    int m_nOverlayEdgeLimit = 0;  // the largest edge the overlay texture may get
    bool m_bResident[3] = {false, false, false};
    // What the overlay texture holds: the layer of this composition, with
    // captions stamped into these rectangles.
    bool m_bOverlayLoaded = false;
    uint32_t m_nUploadedComposition = 0;
    std::vector<RECT> m_overlayStamps;
};
