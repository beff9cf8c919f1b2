#pragma once

#include "tools/description/show_description.h"
#include "tools/suggest/point_suggestion.h"

#include <optional>
#include <string>

// Gives step `index`, one whose description says "points": "suggest"
// (ShowDescription::suggestedSteps), the pairs that showtool suggest finds
// for its pictures as the programs prepare them (adjusted and cropped): a
// morph's pictures A and B, a warp's picture A and its imageB, the picture
// whose shape it takes. Answers the note on the method and the pairs
// chosen, or on why none were. Throws ToolError for a warp without imageB.
std::string SuggestDescribedStep(ShowDescription& description, int32_t index);

// The pairs suggested for step `index` of the show (an existing morph or
// warp step) as for a step with "points": "suggest", from the faces that
// `choice` picks; none, and in `missing` why, when the step lacks a
// picture. Throws ToolError for a warp without imageB.
std::optional<PointSuggestion> SuggestStepPoints(const Show& show, int32_t index, std::string& missing,
                                                 const FaceChoice& choice = {});
