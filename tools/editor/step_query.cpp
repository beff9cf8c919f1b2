/*
 * Turns a request's step parameter into an index for show.steps, refusing steps whose kind has no
 * key points.
 */
#include "tools/editor/step_query.h"

int32_t KeyPointStepQuery(const httplib::Request& request, const Show& show)
{
    const int32_t step = QueryNumber(request, "step", 0, show.stepCount - 1, 404);
    if (show.steps[step]->kind == step_kind::kPanZoom) {
        throw ApiError{400, "step " + std::to_string(step) + " pans and zooms; it has no key points and no mesh", ""};
    }
    return step;
}
