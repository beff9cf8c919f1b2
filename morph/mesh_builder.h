#pragma once

#include "show/morph_step.h"

// Builds the step's triangle mesh once: drops the pairs marked deleted,
// triangulates the midpoints of the remaining pairs with a growing front and
// appends the corner and border points that the triangles need to cover the
// whole unit square. Does nothing when the mesh is already built. When the
// key-point sets are full, no further points are appended and triangles that
// would use them are left out.
void BuildMesh(MorphStep& step);
