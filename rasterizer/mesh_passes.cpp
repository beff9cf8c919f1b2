#include "rasterizer/mesh_passes.h"

#include "morph/cross_fade.h"
#include "morph/triangle_positions.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a point of the unit square (y downward) lands on the canvas, and the
// texel position of a point of a picture's unit square.
TexturedVertex Corner(double x, double y, double s, double t, int32_t width, int32_t height, const Texture& texture)
{
    return {x * width, (1.0 - y) * height, s * texture.Width() - 0.5, (1.0 - t) * texture.Height() - 0.5};
}

void AddTriangle(MeshPass& pass, const TexturedTriangle& triangle, int32_t width, int32_t height)
{
    TriangleSpans spans;
    if (spans.Set(triangle, width, height)) {
        pass.triangles.push_back(spans);
    }
}

MeshPass PanZoomPass(const MorphStep& step, int32_t frame, int32_t frames, const Texture& texture, int32_t width,
                     int32_t height)
{
    const double d = frames - 1;
    const CropRect& a = step.cropA;
    const CropRect& b = step.cropB;
    const double left = a.left + frame * (static_cast<double>(b.left) - a.left) / d;
    const double right = (a.left + a.width) + frame * ((b.left + b.width) - (a.left + a.width)) / d;
    const double top = a.top + frame * (static_cast<double>(b.top) - a.top) / d;
    const double bottom = (a.top + a.height) + frame * ((b.top + b.height) - (a.top + a.height)) / d;
    const TexturedVertex topLeft = Corner(0, 0, left, top, width, height, texture);
    const TexturedVertex topRight = Corner(1, 0, right, top, width, height, texture);
    const TexturedVertex bottomRight = Corner(1, 1, right, bottom, width, height, texture);
    const TexturedVertex bottomLeft = Corner(0, 1, left, bottom, width, height, texture);
    MeshPass pass;
    pass.texture = &texture;
    AddTriangle(pass, {topLeft, topRight, bottomRight}, width, height);
    AddTriangle(pass, {topLeft, bottomRight, bottomLeft}, width, height);
    return pass;
}

MeshPass MeshPassOver(const MorphStep& step, const KeyPoint* points, int32_t frame, int32_t frames,
                      const Texture& texture, bool blended, int32_t width, int32_t height)
{
    MeshPass pass;
    pass.texture = &texture;
    pass.blended = blended;
    if (blended) {
        const float alpha = CrossFadeAlpha(step.fadeMargin, frame, frames);
        pass.alpha = static_cast<uint32_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
    }
    const int32_t count = std::clamp(step.triangleCount, 0, MorphStep::kMaxPoints);
    pass.triangles.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const std::array<VertexPosition, 3> positions = TrianglePositions(step, frame, frames, i);
        TexturedTriangle triangle{};
        bool inMesh = true;
        for (int k = 0; k < 3; ++k) {
            const int32_t index = step.triangles[i][k];
            if (index < 0 || index >= MorphStep::kMaxPoints) {
                inMesh = false;
                break;
            }
            const KeyPoint& point = points[index];
            triangle[k] = Corner(positions[k].x, positions[k].y, point.x, point.y, width, height, texture);
        }
        if (inMesh) {
            AddTriangle(pass, triangle, width, height);
        }
    }
    return pass;
}

}  // namespace

std::vector<MeshPass> StepFramePasses(const MorphStep& step, int32_t frame, int32_t frames, const Texture& textureA,
                                      const Texture& textureB, int32_t width, int32_t height)
{
    std::vector<MeshPass> passes;
    if (textureA.Empty()) {
        return passes;
    }
    if (step.kind == step_kind::kPanZoom) {
        passes.push_back(PanZoomPass(step, frame, frames, textureA, width, height));
        return passes;
    }
    passes.push_back(MeshPassOver(step, step.pointsA, frame, frames, textureA, false, width, height));
    if (step.kind != step_kind::kMorph) {
        passes.push_back(MeshPassOver(step, step.pointsA, frame, frames, textureA, true, width, height));
    } else if (!textureB.Empty()) {
        passes.push_back(MeshPassOver(step, step.pointsB, frame, frames, textureB, true, width, height));
    }
    return passes;
}

void DrawPassRows(const std::vector<MeshPass>& passes, const Canvas& canvas, int32_t rowBegin, int32_t rowEnd,
                  const SpanKernels& kernels)
{
    const size_t width = static_cast<size_t>(canvas.width);
    std::fill(canvas.pixels + rowBegin * width, canvas.pixels + rowEnd * width, 0u);
    for (const MeshPass& pass : passes) {
        for (const TriangleSpans& triangle : pass.triangles) {
            const int32_t first = std::max(triangle.FirstRow(), rowBegin);
            const int32_t end = std::min(triangle.EndRow(), rowEnd);
            for (int32_t r = first; r < end; ++r) {
                const Span span = triangle.Row(r);
                if (span.begin >= span.end) {
                    continue;
                }
                const SpanJob job{canvas.pixels + r * width + span.begin,
                                  span.end - span.begin,
                                  span.u,
                                  span.v,
                                  triangle.DuDx(),
                                  triangle.DvDx()};
                if (pass.blended) {
                    kernels.blend(*pass.texture, job, pass.alpha);
                } else {
                    kernels.fill(*pass.texture, job);
                }
            }
        }
    }
}
