#include "tools/common/output_over_input.h"

#include "tools/common/tool_error.h"

#include <filesystem>

void RefuseOutputOverInputs(const std::string& output, const std::vector<CommandInput>& inputs,
                            const std::string& remedy)
{
    for (const CommandInput& input : inputs) {
        // The same device and inode; a missing file is no input written over.
        std::error_code ignored;
        if (std::filesystem::equivalent(output, input.path, ignored)) {
            throw ToolError(output + ": is " + input.role + "; " + remedy);
        }
    }
}
