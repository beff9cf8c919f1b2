/*
 * Checks --step twice: against kMaxSteps as a usage error, then against the show's own stepCount
 * as a ToolError.
 */
#include "tools/common/step_option.h"

#include "tools/common/tool_error.h"

int32_t StepOption(const CommandLine& line, const std::string& path, const Show& show)
{
    // The option must be present, since Value throws without it.
    const int32_t step = ParseIntOption("--step", line.Value("--step"), 0, Show::kMaxSteps - 1);
    if (step >= show.stepCount) {
        throw ToolError(path + ": has no step " + std::to_string(step) + " (steps 0.." +
                        std::to_string(show.stepCount - 1) + ")");
    }
    return step;
}
