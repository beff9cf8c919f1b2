#pragma once

#include "morph/mesh_scratch.h"

#include <cstdint>

// True when no unconsumed midpoint among the first `count` lies inside the
// triangle of the midpoints of a, v and b. All coordinates are truncated to
// whole numbers first (unscaled), so only midpoints at 1.0 or beyond the unit
// square can ever be found inside.
bool EarIsEmpty(const MeshScratch& scratch, int32_t count, int32_t a, int32_t v, int32_t b);

// A coordinate truncated toward zero; values beyond +-2^30 saturate there so
// that the products of the crossing test stay within 64 bits.
int64_t TruncatedCoordinate(float value);
