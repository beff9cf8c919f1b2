#pragma once

#include "show/show.h"
#include "tools/editor/server/api_support.h"

// The step that the query parameter "step" names, counted from 0: 404 for
// a step the show does not have, and for a pan and zoom, which has no key
// points, 400.
int32_t KeyPointStepQuery(const httplib::Request& request, const Show& show);
