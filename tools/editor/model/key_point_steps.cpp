/*
 * Answers questions about the key points of a single step: whether it has them, what mesh they
 * give and which pairs are suggested. The show is only read, and step numbers are used as indexes
 * unchecked.
 */
#include "tools/editor/model/key_point_steps.h"

#include "morph/mesh_builder.h"
#include "tools/common/tool_error.h"
#include "tools/suggest/suggested_steps.h"

void RequireKeyPoints(const Show& show, int32_t step)
{
    if (show.steps[step]->kind == step_kind::kPanZoom) {
        throw ToolError("step " + std::to_string(step) + " pans and zooms; it has no key points and no mesh");
    }
}

StepMesh MeshOfStep(const Show& show, int32_t step)
{
    // Copies the step, so the mesh is built in the copy and the show keeps its own.
    StepMesh mesh{*show.steps[step], {}, {}};
    mesh.pairs = KeptPairNumbers(mesh.step);
    BuildMesh(mesh.step);
    mesh.folds = FindMeshFolds(mesh.step);
    return mesh;
}

PointSuggestion SuggestionForStep(const Show& show, int32_t step, const FaceChoice& choice)
{
    std::string missing;
    const std::optional<PointSuggestion> suggestion = SuggestStepPoints(show, step, missing, choice);
    if (!suggestion) {
        throw ToolError("step " + std::to_string(step) + ": " + missing);
    }
    return *suggestion;
}
