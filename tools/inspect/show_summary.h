#pragma once

#include "tools/common/json_fields.h"
#include "tools/inspect/loaded_show.h"

// What showtool info reports about a loaded show, as JSON: format version,
// settings, canvas, frame picture, each step with its frame counts, the
// image table, the panel style and the playlist length.
Json SummariseShow(const LoadedShow& loaded);

// The same report as readable text.
std::string SummaryText(const Json& summary);
