#pragma once

#include "show/morph_step.h"
#include "tools/common/json_fields.h"

#include <cstdint>
#include <vector>

// A built mesh as showtool mesh prints it: {"pointCount", "pointsA",
// "pointsB", "triangles"}, a key point {"pair": P, "x", "y"} with P from
// `pairs`, an added point {"added": true, "x", "y"}.
Json MeshJson(const MorphStep& step, const std::vector<int32_t>& pairs);
