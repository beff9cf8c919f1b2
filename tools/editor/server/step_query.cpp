/*
 * The range check comes first, so that RequireKeyPoints is asked only about existing steps.
 */
#include "tools/editor/server/step_query.h"

#include "tools/editor/model/key_point_steps.h"

int32_t KeyPointStepQuery(const httplib::Request& request, const Show& show)
{
    const int32_t step = QueryNumber(request, "step", 0, show.stepCount - 1, 404);
    RequireKeyPoints(show, step);
    return step;
}
