#pragma once

#include "rasterizer/span_kernels.h"
#include "rasterizer/texture.h"
#include "rasterizer/triangle_spans.h"
#include "show/morph_step.h"

#include <cstdint>
#include <vector>

// One pass over a texture: its triangles drawn in order, each over what the
// ones before left, opaque or blended at opacity `alpha` of 255.
struct MeshPass {
    const Texture* texture = nullptr;
    bool blended = false;
    uint32_t alpha = 255;
    std::vector<TriangleSpans> triangles;
    // Which of the step's triangles each one is (for a mesh).
    std::vector<int32_t> meshTriangles;
    // Its triangles are the pass before's, one for one at the same corners:
    // they cover the same pixels, only the texel positions differ.
    bool sameCorners = false;
};

// The passes of frame f of `frames` of the step on a canvas of width by
// height, its pictures in textureA and textureB, as the OpenGL presenters
// draw them: the pan-and-zoom quad over A; or a first, opaque pass of the
// mesh over A and a second one blended with the step's cross-fade opacity,
// over B for a morph, over A again for a warp. The unit square of a picture
// (y downward) spans the whole canvas; texel centres sit at the middle of a
// picture's pixels. A pass over an empty texture is left out. Into
// `passes`, whose storage is used again.
void StepFramePasses(const MorphStep& step, int32_t frame, int32_t frames, const Texture& textureA,
                     const Texture& textureB, int32_t width, int32_t height, std::vector<MeshPass>& passes);

// Rows [rowBegin, rowEnd) of a frame `width` pixels wide: the passes drawn
// over black, row by row, into the 24-bit bitmap (rows bottom-up, `stride`
// bytes apart; row r spans window coordinates r to r + 1). Where a pass has
// the same corners as the one before, the pixels of a row that one triangle
// alone covers are drawn with both at once (crossFade): the same pixels.
void DrawPassRows(const std::vector<MeshPass>& passes, int32_t width, int32_t rowBegin, int32_t rowEnd,
                  const SpanKernels& kernels, uint8_t* bits, int32_t stride);
