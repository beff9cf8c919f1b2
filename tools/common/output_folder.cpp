/*
 * Creates and opens the output folder, then keeps its descriptor for the object's lifetime, so
 * that names are looked up in that very folder even if its path later leads elsewhere.
 */
#include "tools/common/output_folder.h"

#include "tools/common/tool_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

OutputFolder::OutputFolder(const std::string& path, std::vector<CommandInput> inputs)
    : m_path(path), m_inputs(std::move(inputs))
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw ToolError(path + ": cannot create the folder (" + error.message() + ")");
    }
    m_fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        throw ToolError(path + ": cannot create the folder (" + std::strerror(errno) + ")");
    }
}

OutputFolder::~OutputFolder()
{
    // Always a valid descriptor: a constructor that throws never gets its destructor run.
    close(m_fd);
}

std::string OutputFolder::PathOf(const std::string& name) const
{
    return (std::filesystem::path(m_path) / name).string();
}

void OutputFolder::RefuseInputAt(const std::string& name) const
{
    struct stat entry {};
    // Looks at a link itself, not its target, so a symbolic link to an input passes.
    if (fstatat(m_fd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        return;  // a new name
    }
    for (const CommandInput& input : m_inputs) {
        struct stat file {};
        // Device and inode together identify a file, which catches hard links under other names.
        if (stat(input.path.c_str(), &file) == 0 && file.st_dev == entry.st_dev && file.st_ino == entry.st_ino) {
            throw ToolError(PathOf(name) + ": is " + input.role + "; give another -o");
        }
    }
}
