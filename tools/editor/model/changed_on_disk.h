#pragma once

#include "tools/common/tool_error.h"

// A save refused because the description's file was changed by someone
// else since the editor read or last saved it: writing would undo that.
class ChangedOnDisk : public ToolError {
public:
    using ToolError::ToolError;
};
