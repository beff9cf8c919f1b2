#pragma once

#include "show/show.h"

#include <string>
#include <vector>

// The largest texture edge of the programs: a step's picture, after its
// crop, is shrunk so that neither side exceeds it before it is shown.
inline constexpr int32_t kLargestTextureEdge = 1024;

// A line for each photo of the image table that is far larger than any
// step that plays shows it (its longer side more than twice what the steps
// need): its size, the most the steps show of it, what it takes in the
// payload and the --max-side of showtool build that would keep all they show.
std::vector<std::string> OversizePhotoWarnings(const Show& show);
