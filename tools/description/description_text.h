#pragma once

#include "tools/common/json_fields.h"

#include <string>

// The text of a description (the file at `path`, or a replacement for it)
// as JSON. JSON nested far deeper than any description goes is refused as
// it is parsed, before anything walks it recursively. Throws ToolError
// "PATH: what is wrong".
Json ParseDescriptionText(const std::string& text, const std::string& path);
