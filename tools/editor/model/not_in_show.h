#pragma once

#include "tools/common/tool_error.h"

// A refusal for something the built show does not have: a step, an image
// slot or a playlist entry.
class NotInShow : public ToolError {
public:
    using ToolError::ToolError;
};
