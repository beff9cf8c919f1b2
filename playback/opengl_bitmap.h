#pragma once

#include "framework/dc.h"
#include "framework/gl/bitmap_gl_context.h"
#include "playback/presenter.h"

#include "framework/gl/gl_api.h"

#include <cstdint>
#include <memory>

// The bitmap's picture for readers: rows bottom-up, `stride` bytes apart,
// three bytes per pixel (blue, green, red).
struct BitmapFrame {
    const uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The software presenter: a 24-bit bottom-up bitmap in a memory device
// context, drawn by an off-screen OpenGL context with the step's two
// pictures in two textures, loaded when the step is prepared. The host
// copies the bitmap onto its window.
class COpenGLBitmap : public Presenter {
public:
    COpenGLBitmap(PlaybackContext& context, const PlaylistPosition& position);
    ~COpenGLBitmap() override;

    // Sets up a bitmap of cx by cy (2 for a side of 0 or less) and its
    // context, which becomes current. False when either cannot be made; the
    // presenter then draws nothing.
    bool Create(int cx, int cy);
    void Destroy();
    bool MakeCurrent();
    // Keeps the bitmap when it has a context and is cx by cy, makes a new one
    // otherwise; its context becomes current.
    void Activate(int cx, int cy);
    // Pixel in column x of row y counted from the top.
    uint8_t* PixelAddress(int x, int y) const;
    BitmapFrame Frame() const { return {m_pBits, m_cx, m_cy, m_nStride}; }

    // Presenter
    // A new bitmap of the size.
    void Resize(int cx, int cy) override;
    // Draws one playlist entry into the bitmap.
    void RenderFrame(int32_t step, int32_t frame, AheadPreparation* ahead) override;
    void Present(CDC& target, int cx, int cy) override;

private:
    std::unique_ptr<CDC> m_pMemDC;
    std::unique_ptr<BitmapGlContext> m_pGLContext;
    int m_cx = 0;
    int m_cy = 0;
    int m_nStride = 0;
    uint8_t* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hOldBitmap = nullptr;
    int m_nTextureEdge = 1024;
    GLuint m_texFrameA = 0;
    GLuint m_texFrameB = 0;
};
