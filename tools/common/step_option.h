#pragma once

#include "show/show.h"
#include "tools/common/command_line.h"

#include <string>

// The step that --step names; refuses a step the show does not have.
int32_t StepOption(const CommandLine& line, const std::string& path, const Show& show);
