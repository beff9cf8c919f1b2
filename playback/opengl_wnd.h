#pragma once

#include "framework/dc.h"
#include "framework/gl/glx_context.h"
#include "framework/wnd.h"
#include "playback/playback_context.h"
#include "playback/playback_host.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>

// The hardware presenter: a child window of the host with its own
// double-buffered OpenGL context, frame textures A and B and an overlay
// texture, all of edge T (1024, 512 or 256, whichever is accepted first).
class COpenGLwnd : public CWnd {
public:
    COpenGLwnd(PlaybackContext& context, PlaybackHost& host);
    ~COpenGLwnd() override;

    // Draws one playlist entry and swaps it onto the window.
    void RenderFrame(int32_t step, int32_t frame);
    // Makes this window's context current and shows the window.
    void MakeCurrentAndShow();

    bool m_bUsable = false;
    int m_nTextureEdge = 0;
    bool m_bRedraw = true;
    bool m_bOverlayActive = false;
    std::unique_ptr<GlxContext> m_hRC;
    int m_cxView = 0;
    int m_cyView = 0;
    GLuint m_texFrameA = 0;
    GLuint m_texFrameB = 0;
    GLuint m_texOverlay = 0;
    bool m_bResident[3] = {false, false, false};
    int32_t m_nStep = 0;
    int32_t m_nFrame = 0;
    int32_t m_nPreparedStep = -1;
    int32_t m_nFrames = 0;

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
    void DrawPicture(const MorphStep& step);
    void DrawOverlayQuad();
    void ForwardToHost(UINT message, UINT nFlags, CPoint point);

    PlaybackContext& m_context;
    PlaybackHost& m_host;
};
