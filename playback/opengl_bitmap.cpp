#include "playback/opengl_bitmap.h"

#include "framework/dib_section.h"
#include "framework/gl/current_context.h"
#include "morph/mesh_builder.h"
#include "playback/mesh_drawing.h"
#include "playback/presented_entry.h"

COpenGLBitmap::COpenGLBitmap(PlaybackContext& context, PlaybackHost& host) : m_context(context), m_host(host)
{
}

COpenGLBitmap::~COpenGLBitmap()
{
    Destroy();
}

bool COpenGLBitmap::Create(int cx, int cy)
{
    Destroy();
    m_cx = cx <= 0 ? 2 : cx;
    m_cy = cy <= 0 ? 2 : cy;
    m_nStride = DibStride(m_cx, 24);

    BITMAPINFO info{};
    info.bmiHeader.biWidth = m_cx;
    info.bmiHeader.biHeight = m_cy;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    m_pMemDC = std::make_unique<CDC>();
    m_pMemDC->CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(m_pMemDC.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_hBitmap != nullptr) {
        m_pBits = static_cast<uint8_t*>(bits);
        m_hOldBitmap = m_pMemDC->SelectObject(m_hBitmap);
    }

    ReleaseCurrentContext();
    m_hRC = OsMesaContext::Create(m_cx, m_cy);
    if (m_hRC == nullptr || !m_hRC->MakeCurrent()) {
        m_hRC.reset();
    } else {
        SetUpPresenterState();
        glGenTextures(1, &m_texFrame);
        glBindTexture(GL_TEXTURE_2D, m_texFrame);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, m_nTextureEdge, m_nTextureEdge, 0, GL_BGR, GL_UNSIGNED_BYTE, nullptr);
    }
    m_nFrame = m_nStep = 0;
    m_bRedraw = true;
    m_nPreparedStep = -1;
    return m_hRC != nullptr && m_pBits != nullptr;
}

void COpenGLBitmap::Destroy()
{
    // Deleting the context releases its texture.
    m_hRC.reset();
    if (m_pMemDC != nullptr) {
        if (m_hBitmap != nullptr) {
            m_pMemDC->SelectObject(m_hOldBitmap);
            DeleteObject(m_hBitmap);
        }
        m_pMemDC->DeleteDC();
        m_pMemDC.reset();
    }
    m_hBitmap = m_hOldBitmap = nullptr;
    m_pBits = nullptr;
}

bool COpenGLBitmap::MakeCurrent()
{
    return m_hRC != nullptr && m_hRC->MakeCurrent();
}

uint8_t* COpenGLBitmap::PixelAddress(int x, int y) const
{
    return m_pBits + static_cast<ptrdiff_t>(m_cy - y - 1) * m_nStride + 3 * x;
}

void COpenGLBitmap::RenderFrame(int32_t step, int32_t frame)
{
    if (m_hRC == nullptr || m_pBits == nullptr) {
        return;
    }
    Show& show = m_context.show;
    OverlayLayer& overlays = m_context.overlays;
    const PresentedEntry entry = ClampEntry(show, step, frame);
    m_nStep = entry.step;
    m_nFrame = entry.frame;
    m_nFrames = entry.frames;
    if (!entry.drawable) {
        return;
    }
    MorphStep& s = *show.steps[m_nStep];
    if (m_bRedraw || m_nStep != m_nPreparedStep || overlays.overlayDirty) {
        BuildMesh(s);
        PrepareStepFrames(show, m_nStep, m_nTextureEdge, m_context.rasters);
        m_bOverlayActive = ComposeOverlays(overlays, show, m_host, m_nStep, m_cx, m_cy, m_nTextureEdge);
    }
    if (m_bOverlayActive) {
        UpdateOverlays(overlays, show, m_host, m_nStep);
    }
    m_nPreparedStep = m_nStep;
    m_bRedraw = false;
    ClearFrame();
    DrawPicture(s);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
    glColor3f(1, 1, 1);
    glFinish();
    m_hRC->CopyToBgr(m_pBits, m_nStride);
    if (m_bOverlayActive && overlays.overlaySurface != nullptr) {
        BlendOverlaysInto(*overlays.overlaySurface, m_pBits, m_cx, m_cy, m_nStride);
    }
    m_host.PresentFrame();
}

void COpenGLBitmap::DrawPicture(const MorphStep& step)
{
    const Raster& a = m_context.rasters.frameRasterA;
    const Raster& b = m_context.rasters.frameRasterB;
    const int32_t edge = m_nTextureEdge;
    UploadFrameRaster(m_texFrame, a);
    if (step.kind == step_kind::kPanZoom) {
        DrawPanZoomQuad(step, m_nFrame, m_nFrames, a.width, a.height, edge, kBitmapMapping);
        return;
    }
    DrawMeshPass(step, step.pointsA, m_nFrame, m_nFrames, a.width, a.height, edge, false, kBitmapMapping);
    if (step.kind == step_kind::kMorph) {
        UploadFrameRaster(m_texFrame, b);
        DrawMeshPass(step, step.pointsB, m_nFrame, m_nFrames, b.width, b.height, edge, true, kBitmapMapping);
    } else {
        DrawMeshPass(step, step.pointsA, m_nFrame, m_nFrames, a.width, a.height, edge, true, kBitmapMapping);
    }
}
