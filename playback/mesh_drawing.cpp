/*
 * Draws one frame of a step with fixed-function OpenGL in the current context. The settings of
 * SetUpPresenterState must be in place first; DrawStepPicture then chooses between a single quad
 * and two mesh passes by the step's kind. Texture coordinates select which part of a picture is
 * seen, and vertex positions, run through the VertexMapping, decide where it lands. Blend state
 * and colour persist between draws, so the mesh pass and the quad both set blending themselves.
 */
#include "playback/mesh_drawing.h"

#include "morph/cross_fade.h"
#include "morph/pan_zoom_view.h"
#include "morph/triangle_positions.h"

void SetUpPresenterState()
{
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Both mesh passes lie at depth 0, so the second is drawn over the first only because equal
    // depths pass the test.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void ClearFrame()
{
    glClearColor(0, 0, 0, 1);
    // Texels are multiplied by the current colour under OpenGL's default texture environment, so
    // anything but white would tint the opaque drawing.
    glColor3f(1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawMeshPass(const MorphStep& step, const KeyPoint* points, int32_t frame, int32_t frames, int32_t pictureWidth,
                  int32_t pictureHeight, int32_t textureEdge, bool blended, const VertexMapping& mapping)
{
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, CrossFadeAlpha(step.fadeMargin, frame, frames));
    } else {
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
    }
    // A 640 by 480 picture in an edge of 1024 gives sx 0.625 and ty 0.46875. A point at y 0 then
    // reads t 0.46875, the picture's top, and a point at y 1 reads t 0, its bottom.
    const float sx = static_cast<float>(pictureWidth) / static_cast<float>(textureEdge);
    const float ty = static_cast<float>(pictureHeight) / static_cast<float>(textureEdge);
    glBegin(GL_TRIANGLES);
    for (int32_t i = 0; i < step.triangleCount; ++i) {
        // Positions come from the step and frame, not from `points`, so both passes cover the same
        // triangles and a morph's pictures differ only in their texture coordinates.
        const std::array<VertexPosition, 3> positions = TrianglePositions(step, frame, frames, i);
        for (int k = 0; k < 3; ++k) {
            const KeyPoint& point = points[step.triangles[i][k]];
            glTexCoord2f(point.x * sx, ty - point.y * ty);
            glVertex3f(static_cast<float>(mapping.scaleX * positions[k].x + mapping.offsetX),
                       static_cast<float>(mapping.scaleY * positions[k].y + mapping.offsetY), 0.0f);
        }
    }
    glEnd();
}

void DrawPanZoomQuad(const MorphStep& step, int32_t frame, int32_t frames, int32_t pictureWidth, int32_t pictureHeight,
                     int32_t textureEdge, const VertexMapping& mapping)
{
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    const auto [left, right, top, bottom] = PanZoomViewAt(step, frame, frames);
    const double w = static_cast<double>(pictureWidth) / textureEdge;
    const double h = static_cast<double>(pictureHeight) / textureEdge;
    const float sL = static_cast<float>(left * w);
    const float sR = static_cast<float>(right * w);
    // The view's sides are fractions of the picture with y downward, while t grows upward: with h
    // 0.46875, a top of 0.25 becomes 0.3515625.
    const float tT = static_cast<float>(h - top * h);
    const float tB = static_cast<float>(h - bottom * h);
    const auto vertex = [&mapping](double x, double y) {
        glVertex3f(static_cast<float>(mapping.scaleX * x + mapping.offsetX),
                   static_cast<float>(mapping.scaleY * y + mapping.offsetY), 0.0f);
    };
    glBegin(GL_QUADS);
    glTexCoord2f(sL, tT);
    vertex(0, 0);
    glTexCoord2f(sR, tT);
    vertex(1, 0);
    glTexCoord2f(sR, tB);
    vertex(1, 1);
    glTexCoord2f(sL, tB);
    vertex(0, 1);
    glEnd();
}

void DrawStepPicture(const MorphStep& step, int32_t frame, int32_t frames, const Raster& pictureA,
                     const Raster& pictureB, GLuint textureA, GLuint textureB, int32_t textureEdge,
                     const VertexMapping& mapping)
{
    glBindTexture(GL_TEXTURE_2D, textureA);
    if (step.kind == step_kind::kPanZoom) {
        DrawPanZoomQuad(step, frame, frames, pictureA.width, pictureA.height, textureEdge, mapping);
        return;
    }
    DrawMeshPass(step, step.pointsA, frame, frames, pictureA.width, pictureA.height, textureEdge, false, mapping);
    if (step.kind == step_kind::kMorph) {
        glBindTexture(GL_TEXTURE_2D, textureB);
        DrawMeshPass(step, step.pointsB, frame, frames, pictureB.width, pictureB.height, textureEdge, true, mapping);
    } else {
        // Texture A is still bound from the first pass; only a morph switches to textureB.
        DrawMeshPass(step, step.pointsA, frame, frames, pictureA.width, pictureA.height, textureEdge, true, mapping);
    }
}
