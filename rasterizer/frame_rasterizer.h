#pragma once

#include "rasterizer/band_pool.h"
#include "rasterizer/mesh_passes.h"
#include "rasterizer/span_kernels.h"
#include "rasterizer/texture.h"
#include "show/morph_step.h"
#include "show/raster.h"

#include <cstdint>
#include <functional>
#include <vector>

// Draws frames of a step from its two pictures into a 24-bit bitmap (blue,
// green, red; rows bottom-up, `stride` bytes apart), as the OpenGL
// presenters draw them (StepFramePasses), the frame split into bands of rows
// over a small pool of threads.
class FrameRasterizer {
public:
    // `threads` in all, the calling thread among them.
    explicit FrameRasterizer(int32_t threads, const SpanKernels& kernels = ChosenSpanKernels());

    // Takes the step's red-green-blue frame rasters.
    void LoadPictureA(const Raster& frameRaster) { m_pictureA.Load(frameRaster); }
    void LoadPictureB(const Raster& frameRaster) { m_pictureB.Load(frameRaster); }

    // Called on a band's thread when its rows [rowBegin, rowEnd) of the
    // bitmap (counted from the bottom) are drawn, for what goes over them.
    using BandDrawn = std::function<void(int32_t rowBegin, int32_t rowEnd)>;

    // Frame f of `frames` of the step over the whole bitmap of width by
    // height (both at least 1).
    void Draw(const MorphStep& step, int32_t frame, int32_t frames, uint8_t* bits, int32_t width, int32_t height,
              int32_t stride, const BandDrawn& drawn = nullptr);

private:
    Texture m_pictureA;
    Texture m_pictureB;
    std::vector<MeshPass> m_passes;  // the last frame's, their storage kept for the next
    BandPool m_pool;
    const SpanKernels& m_kernels;
};
