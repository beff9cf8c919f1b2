/*
 * Opens, checks and reads a photo through one descriptor: fstat and the stream work on what open
 * returned, never on the path again. The constructor either ends with a stream that owns the
 * descriptor or closes the descriptor and throws, so the other methods can use the stream without
 * a null check.
 */
#include "tools/photos/photo_file.h"

#include "tools/common/tool_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

PhotoFile::PhotoFile(const std::string& path) : m_path(path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw ToolError(path + ": cannot open the photo (" + std::strerror(errno) + ")");
    }
    if (fstat(fd, &m_status) != 0) {
        // close may overwrite errno, so the cause is kept first.
        const int error = errno;
        close(fd);
        throw ToolError(path + ": cannot read the photo (" + std::strerror(error) + ")");
    }
    if (!S_ISREG(m_status.st_mode)) {
        close(fd);
        throw ToolError(path + ": not a regular file, so no photo");
    }
    // Reads wait for the disk as usual from here on.
    m_stream = fcntl(fd, F_SETFL, 0) == 0 ? fdopen(fd, "rb") : nullptr;
    if (m_stream == nullptr) {
        const int error = errno;
        close(fd);
        throw ToolError(path + ": cannot read the photo (" + std::strerror(error) + ")");
    }
}

PhotoFile::~PhotoFile()
{
    // This closes the descriptor too, since fdopen handed it to the stream.
    std::fclose(m_stream);
}

std::filesystem::path PhotoFile::RealPath() const
{
    std::error_code error;
    const std::filesystem::path real =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fileno(m_stream)), error);
    return error || !real.is_absolute() ? std::filesystem::path() : real;
}
