#pragma once

#include "tools/common/json_fields.h"
#include "tools/editor/model/key_point_steps.h"
#include "tools/editor/model/playlist_spans.h"
#include "tools/editor/model/step_sides.h"

#include <string>
#include <vector>

// The JSON of the editor's answers (docs/editor.md), each shape in one
// place. GET /api/suggest answers SuggestionJson (tools/suggestion_json.h),
// as showtool suggest prints it.

// A refusal: {"error": message, "path": pointer}, the path only when known.
// Names in the message that are not UTF-8 are shown escaped (EscapedText).
Json ErrorJson(const std::string& message, const std::string& pointer);

// PUT /api/show: the description with build's warnings.
Json ReplacedShowJson(const Json& description, const std::vector<std::string>& warnings);

// POST /api/save: {"saved": path}, escaped as a refusal's message is.
Json SavedJson(const std::string& path);

// GET /api/playlist: {"entries": N, "steps": [{"first": F, "last": L}, ...]}.
Json PlaylistJson(const PlaylistSpans& spans);

// GET /api/sides: {"steps": [{"a": SIDE, "b": SIDE}, ...]}, each SIDE
// {"slot": K, "crop": [x0, y0, width, height] or null, "mirror": false}.
Json SidesJson(const std::vector<StepSides>& sides);

// GET /api/mesh: the mesh as showtool mesh prints it, its points,
// triangles and folds.
Json MeshAnswerJson(const StepMesh& mesh);

// GET /api/terms: the format's names, tables, defaults and ranges, as the
// description reader knows them.
Json TermsJson();
