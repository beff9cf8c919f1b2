#pragma once

#include <string>
#include <vector>

// A file that a command reads, and what it is to the command ("the show
// being rendered"), for the refusal to write over it.
struct CommandInput {
    std::string path;
    std::string role;
};

// Refuses an output that is one of the command's inputs under any name:
// the same file, or a symbolic or hard link to it. Throws ToolError
// "OUTPUT: is ROLE; REMEDY".
void RefuseOutputOverInputs(const std::string& output, const std::vector<CommandInput>& inputs,
                            const std::string& remedy = "give another -o");
