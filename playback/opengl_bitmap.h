#pragma once

#include "framework/dc.h"
#include "playback/presenter.h"
#include "rasterizer/frame_rasterizer.h"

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
// context, drawn by our own rasterizer from the step's two pictures, taken
// when the step is prepared, in bands over a few threads of its own. The
// host copies the bitmap onto its window.
class COpenGLBitmap : public Presenter {
public:
    COpenGLBitmap(PlaybackContext& context, const PlaylistPosition& position);
    ~COpenGLBitmap() override;

    // The largest side of a bitmap.
    static constexpr int kMaxSide = 16384;

    // Sets up a bitmap of cx by cy (2 for a side of 0 or less). False for a
    // side above kMaxSide or when it cannot be made; the presenter then
    // draws nothing.
    bool Create(int cx, int cy);
    void Destroy();
    // Keeps the bitmap when there is one of cx by cy, makes a new one
    // otherwise.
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
    int m_cx = 0;
    int m_cy = 0;
    int m_nStride = 0;
    uint8_t* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hOldBitmap = nullptr;
    // The pictures are prepared at the window presenter's texture edge, so
    // that both presenters show the same picture.
    int m_nTextureEdge = 1024;
    // Threads of its own (the prepare-ahead worker has one more): one for
    // each processor, at most kMostThreads.
    static constexpr int32_t kMostThreads = 16;
    FrameRasterizer m_rasterizer{BandPool::ThreadsForMachine(kMostThreads)};
};
