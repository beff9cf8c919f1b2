#pragma once

#include "show/morph_step.h"

#include <array>
#include <cstdint>

// A vertex position in the unit square of a picture, y downward.
struct VertexPosition {
    double x;
    double y;
};

// Where the three vertices of triangle i stand at frame f of a morph of
// `frames` frames (at least 2): on the straight line from their A to their B
// position, A at frame 0 and B at the last frame. Vertex order as stored.
std::array<VertexPosition, 3> TrianglePositions(const MorphStep& step, int32_t f, int32_t frames, int32_t i);
