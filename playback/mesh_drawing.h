#pragma once

#include "show/morph_step.h"
#include "show/raster.h"

#include "framework/gl/gl_api.h"

#include <cstdint>

// The drawing both presenters share. Only where the unit square lands on the
// target differs: x' = scaleX * x + offsetX, y' = scaleY * y + offsetY, with
// x and y in the unit square of the picture (y downward).
struct VertexMapping {
    double scaleX;
    double offsetX;
    double scaleY;
    double offsetY;
};

// The window presenter's projection maps 0..1 onto the view.
inline constexpr VertexMapping kWindowMapping{1.0, 0.0, -1.0, 1.0};
// The bitmap presenter keeps the identity projection: -1..1 spans the bitmap.
inline constexpr VertexMapping kBitmapMapping{2.0, -1.0, -2.0, 1.0};

// The state that holds for a presenter context's whole life.
void SetUpPresenterState();

// Clears colour and depth to opaque black and resets the colour to white.
void ClearFrame();

// One mesh pass of frame f of `frames` over the bound texture, which holds a
// picture of `pictureWidth` x `pictureHeight` texels in an edge of
// `textureEdge`; texture coordinates from `points`. The first pass is opaque,
// the second blends with the step's cross-fade opacity.
void DrawMeshPass(const MorphStep& step, const KeyPoint* points, int32_t frame, int32_t frames, int32_t pictureWidth,
                  int32_t pictureHeight, int32_t textureEdge, bool blended, const VertexMapping& mapping);

// The pan-and-zoom quad over the bound texture: the window moving from cropA
// at frame 0 to cropB at the last frame fills the whole target.
void DrawPanZoomQuad(const MorphStep& step, int32_t frame, int32_t frames, int32_t pictureWidth, int32_t pictureHeight,
                     int32_t textureEdge, const VertexMapping& mapping);

// Frame f of `frames` of the step from its two pictures, held in textureA and
// textureB: the pan-and-zoom quad, a warp's two passes over picture A, or a
// morph's pass over A and blended pass over B.
void DrawStepPicture(const MorphStep& step, int32_t frame, int32_t frames, const Raster& pictureA,
                     const Raster& pictureB, GLuint textureA, GLuint textureB, int32_t textureEdge,
                     const VertexMapping& mapping);
