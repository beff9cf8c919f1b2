#pragma once

#include "tools/common/output_over_input.h"

#include <string>
#include <vector>

// A folder that a command writes files into (-o DIR), held open so that its
// files go where it was when opened. Files written into it never follow a
// link found there: a link of a name being written is replaced by the file
// (AtomicOutput), the file it led to stays as it was. A name that is one of
// the command's inputs itself, or a hard link to one, is refused.
class OutputFolder {
public:
    // Opens the folder, making it and its parents when missing. Throws
    // ToolError "PATH: cannot create the folder (why)".
    OutputFolder(const std::string& path, std::vector<CommandInput> inputs);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::string& Path() const { return m_path; }
    int Descriptor() const { return m_fd; }
    // The path of a file in the folder, for messages.
    std::string PathOf(const std::string& name) const;
    // Throws ToolError "FOLDER/NAME: is ROLE; give another -o" when the name
    // in the folder, not followed, is one of the inputs.
    void RefuseInputAt(const std::string& name) const;

private:
    std::string m_path;
    std::vector<CommandInput> m_inputs;
    int m_fd = -1;
};
