#pragma once

#include "show/morph_step.h"

// Builds the step's triangle mesh once: drops the pairs marked deleted,
// triangulates the midpoints of the remaining pairs with a growing front and
// appends the corner and border points that the triangles need to cover the
// whole unit square. Does nothing when the mesh is already built. When the
// key-point sets are full, no further points are appended and triangles that
// would use them are left out.
void BuildMesh(MorphStep& step);

// Gives the step the mesh that BuildMesh made on a copy of its record:
// everything the build writes (the key points as it left them, the
// triangles, the front and the built flag).
void TakeMesh(MorphStep& step, const MorphStep& built);
