#pragma once

#include "show/morph_step.h"
#include "show/raster.h"

#include <cstdint>
#include <vector>

// Draws a built mesh over the picture of one end of its step: the triangles
// with their corners at `points` (the step's pointsA or pointsB), the corner
// and border points the mesh added, and the key points with their pair
// numbers (`pairNumbers`, one per key point; the added points follow them).
// The edges of the triangles in `folded` are drawn in magenta over the rest.
// Point (x, y) of the unit square lies at pixel (x (W - 1), y (H - 1)).
void DrawMesh(Raster& picture, const MorphStep& step, const KeyPoint* points, const std::vector<int32_t>& pairNumbers,
              const std::vector<int32_t>& folded);
