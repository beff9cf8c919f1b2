#pragma once

#include "tools/common/json_fields.h"
#include "tools/suggest/point_suggestion.h"

// The pairs as a step's "points" list: [{"a": [x, y], "b": [x, y]}, ...].
Json PairsJson(const std::vector<PointPair>& pairs);

// {"method": ..., "points": [...]}, what showtool suggest prints.
Json SuggestionJson(const PointSuggestion& suggestion);
