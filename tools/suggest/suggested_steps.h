#pragma once

#include "tools/description/show_description.h"
#include "tools/suggest/point_suggestion.h"

#include <cstdio>
#include <optional>
#include <string>

// Gives every step whose description says "points": "suggest" the pairs
// that showtool suggest finds for its pictures as the programs prepare
// them (adjusted and cropped): a morph's pictures A and B, a warp's picture
// A and its imageB, the picture whose shape it takes. Prints for each step
// the method and the pairs chosen to `out`.
void SuggestDescribedPoints(ShowDescription& description, FILE* out);

// The pairs suggested for step `index` of the show (an existing morph or
// warp step) as for a step with "points": "suggest"; none, and in `missing`
// why, when the step lacks a picture. Throws ToolError for a warp without
// imageB.
std::optional<PointSuggestion> SuggestStepPoints(const Show& show, int32_t index, std::string& missing);
