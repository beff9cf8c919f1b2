/*
 * Draws playlist entries in software into a 24-bit memory bitmap and copies that bitmap to a
 * device context. Create or Activate must have made the bitmap before RenderFrame draws anything.
 * RenderFrame then prepares the entry, hands changed pictures to the rasterizer and blends the
 * overlay layer into each band; Present only copies the finished pixels. The pixel pointer doubles
 * as the sign that a bitmap exists.
 */
#include "playback/opengl_bitmap.h"

#include "framework/dib_section.h"

#include <algorithm>

COpenGLBitmap::COpenGLBitmap(PlaybackContext& context, const PlaylistPosition& position) : Presenter(context, position)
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
    // Rows of a DIB are padded to four bytes: 2 pixels take 6 bytes, so the stride is 8.
    m_nStride = DibStride(m_cx, 24);
    m_nFrame = m_nStep = 0;
    m_bRedraw = true;
    m_nPreparedStep = -1;

    BITMAPINFO info{};
    info.bmiHeader.biWidth = m_cx;
    info.bmiHeader.biHeight = m_cy;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    m_pMemDC = std::make_unique<CDC>();
    m_pMemDC->CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // A side of 16385 skips the allocation, leaving a device context without pixels, which Destroy
    // still releases.
    if (m_cx <= kMaxSide && m_cy <= kMaxSide) {
        m_hBitmap = CreateDIBSection(m_pMemDC.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    if (m_hBitmap != nullptr) {
        m_pBits = static_cast<uint8_t*>(bits);
        m_hOldBitmap = m_pMemDC->SelectObject(m_hBitmap);
    }
    return m_pBits != nullptr;
}

void COpenGLBitmap::Destroy()
{
    if (m_pMemDC != nullptr) {
        if (m_hBitmap != nullptr) {
            // GDI does not delete a bitmap that is still selected into a device context, so the
            // old one goes back in first.
            m_pMemDC->SelectObject(m_hOldBitmap);
            DeleteObject(m_hBitmap);
        }
        m_pMemDC->DeleteDC();
        m_pMemDC.reset();
    }
    m_hBitmap = m_hOldBitmap = nullptr;
    m_pBits = nullptr;
}

uint8_t* COpenGLBitmap::PixelAddress(int x, int y) const
{
    // With height 2 and stride 8, pixel (1, 0) lies at 1 * 8 + 3 = byte 11, in the last row
    // stored.
    return m_pBits + static_cast<ptrdiff_t>(m_cy - y - 1) * m_nStride + 3 * x;
}

void COpenGLBitmap::Activate(int cx, int cy)
{
    // Destroy leaves the old size in place, so matching sides alone don't prove there is a bitmap.
    if (m_pBits == nullptr || m_cx != cx || m_cy != cy) {
        Destroy();
        Create(cx, cy);
    }
}

void COpenGLBitmap::Resize(int cx, int cy)
{
    Destroy();
    Create(cx, cy);
}

void COpenGLBitmap::RenderFrame(int32_t step, int32_t frame, AheadPreparation* ahead)
{
    if (m_pBits == nullptr) {
        return;
    }
    // The overlay layer is blended in memory, not loaded into a texture: it
    // covers the whole bitmap, however large.
    FramesChanged changed;
    if (!PrepareEntry(step, frame, m_cx, m_cy, m_nTextureEdge, std::max(m_cx, m_cy), true, ahead, changed)) {
        return;
    }
    if (changed.changedA) {
        m_rasterizer.LoadPictureA(m_context.rasters.frameRasterA);
    }
    if (changed.changedB) {
        m_rasterizer.LoadPictureB(m_context.rasters.frameRasterB);
    }
    // The overlay layer is blended band by band as the bands are drawn.
    const OverlaySurface* layer = m_context.overlays.overlaySurface;
    if (!m_bOverlayActive || layer == nullptr) {
        m_rasterizer.Draw(*m_context.show.steps[m_nStep], m_nFrame, m_nFrames, m_pBits, m_cx, m_cy, m_nStride);
        return;
    }
    const std::vector<RECT>& regions = m_context.overlays.regions;
    // In a bitmap 600 high, rows 0 to 100 from the bottom become the band from 500 to 600 from the
    // top.
    m_rasterizer.Draw(*m_context.show.steps[m_nStep], m_nFrame, m_nFrames, m_pBits, m_cx, m_cy, m_nStride,
                      [&](int32_t rowBegin, int32_t rowEnd) {
                          // Bitmap rows counted from the bottom; regions' rows from the top.
                          const CRect band(0, m_cy - rowEnd, m_cx, m_cy - rowBegin);
                          std::vector<RECT> inBand;
                          for (const RECT& region : regions) {
                              // A region that spans two bands is cut at their border, so its
                              // translucent pixels aren't blended once per band.
                              const RECT part = band.Intersection(region);
                              if (part.right > part.left && part.bottom > part.top) {
                                  inBand.push_back(part);
                              }
                          }
                          BlendOverlayRegions(*layer, inBand, m_pBits, m_cx, m_cy, m_nStride);
                      });
}

void COpenGLBitmap::Present(CDC& target, int cx, int cy)
{
    target.BitBlt(0, 0, cx, cy, m_pMemDC.get(), 0, 0, SRCCOPY);
}
