/*
 * Blends the two key-point sets linearly, one triangle at a time.
 */
#include "morph/triangle_positions.h"

std::array<VertexPosition, 3> TrianglePositions(const MorphStep& step, int32_t f, int32_t frames, int32_t i)
{
    // With 11 frames, frame 5 gives t = 0.5; a single frame would divide by zero.
    const double t = static_cast<double>(f) / (frames - 1);
    std::array<VertexPosition, 3> positions;
    for (int k = 0; k < 3; ++k) {
        const KeyPoint& a = step.pointsA[step.triangles[i][k]];
        const KeyPoint& b = step.pointsB[step.triangles[i][k]];
        positions[k] = {a.x + t * (static_cast<double>(b.x) - a.x), a.y + t * (static_cast<double>(b.y) - a.y)};
    }
    return positions;
}
