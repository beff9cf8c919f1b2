#pragma once

#include "morph/mesh_folds.h"
#include "show/show.h"
#include "tools/suggest/point_suggestion.h"

#include <cstdint>
#include <vector>

// What the editor asks of a step whose key points it edits (a morph or a
// warp), the step counted from 0 and within the show.

// Throws ToolError for a pan and zoom, which has no key points and no mesh.
void RequireKeyPoints(const Show& show, int32_t step);

// A step's mesh as showtool mesh builds it, and its folds.
struct StepMesh {
    MorphStep step;              // with its mesh built
    std::vector<int32_t> pairs;  // the step's pair number of each key point
    std::vector<MeshFold> folds;
};

StepMesh MeshOfStep(const Show& show, int32_t step);

// The pairs showtool suggest finds for the step's pictures, from the faces
// `choice` picks. Throws ToolError when the step lacks a picture.
PointSuggestion SuggestionForStep(const Show& show, int32_t step, const FaceChoice& choice = {});
