#pragma once

#include "framework/gl/gl_api.h"
#include "framework/gl_bitmap/bitmap_gl_context.h"
#include "show/morph_step.h"
#include "show/raster.h"

#include <cstdint>
#include <memory>

// A step's frame as OpenGL draws it into memory (Mesa's off-screen OpenGL):
// the step's two pictures in two textures of the window presenter's edge,
// the window presenter's mesh passes, copied into a 24-bit bitmap. What the
// bitmap presenter drew before it had a rasterizer of its own; kept to
// compare the rasterizer with.
class OpenGlReferenceFrame {
public:
    static constexpr int32_t kTextureEdge = 1024;

    // Null when the context cannot be made at width by height.
    static std::unique_ptr<OpenGlReferenceFrame> Create(int32_t width, int32_t height);

    // Loads a step's red-green-blue frame raster into texture A or B.
    void LoadPictureA(const Raster& frameRaster);
    void LoadPictureB(const Raster& frameRaster);
    // Frame f of `frames` of the step into a bitmap of the context's size
    // (blue, green, red; rows bottom-up, `stride` bytes apart).
    void Draw(const MorphStep& step, int32_t frame, int32_t frames, const Raster& pictureA, const Raster& pictureB,
              uint8_t* bits, int32_t stride);

private:
    explicit OpenGlReferenceFrame(std::unique_ptr<BitmapGlContext> context);

    std::unique_ptr<BitmapGlContext> m_context;
    GLuint m_textureA = 0;
    GLuint m_textureB = 0;
};
