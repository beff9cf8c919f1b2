#include "tools/screensaver/xscreensaver_settings_file.h"

#include "tools/common/tool_error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// Far more than any settings file holds.
constexpr size_t kMostBytes = 4 << 20;

std::string Reason(int error)
{
    return std::strerror(error);
}

// Closes the file it holds when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    OpenFile(OpenFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The file the path names, links followed.
std::string TargetOf(const std::string& path)
{
    std::error_code error;
    const std::string target = std::filesystem::weakly_canonical(path, error).string();
    if (error) {
        throw ToolError(path + ": cannot be found (" + error.message() + ")");
    }
    return target;
}

ToolError TooLarge(const std::string& path)
{
    return ToolError(path + ": larger than " + std::to_string(kMostBytes >> 20) +
                     " MB, too large to be xscreensaver's settings");
}

// Opens the settings for reading, refusing what is no settings file without
// waiting on it (a FIFO opens at once). Holds -1 when the file is missing
// and not to be created.
OpenFile OpenSettings(const std::string& path, const std::string& target, bool create)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    int fd = open(target.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        if (!create) {
            return OpenFile(-1);
        }
        fd = open(target.c_str(), flags | O_CREAT, 0644);
    }
    if (fd < 0) {
        throw ToolError(path + ": cannot open (" + Reason(errno) + ")");
    }
    OpenFile file(fd);
    struct stat info {};
    if (fstat(file.fd(), &info) != 0) {
        throw ToolError(path + ": cannot read (" + Reason(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        throw ToolError(path + ": not a regular file; xscreensaver keeps its settings in one");
    }
    if (static_cast<uint64_t>(info.st_size) > kMostBytes) {
        throw TooLarge(path);
    }
    return file;
}

std::string ReadSettings(int fd, const std::string& path)
{
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0) {
            throw ToolError(path + ": cannot read (" + Reason(errno) + ")");
        }
        if (count == 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(count));
        // The file may grow while it is read.
        if (text.size() > kMostBytes) {
            throw TooLarge(path);
        }
    }
}

bool WriteAll(int fd, const std::string& text)
{
    for (size_t written = 0; written < text.size();) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count <= 0) {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

// Only root may give a file away; anyone else edits their own files.
bool KeepOwner(int fd, const struct stat& original)
{
    return fchown(fd, original.st_uid, original.st_gid) == 0 || (errno == EPERM && geteuid() != 0);
}

// Writes the text into a new file beside the target with the target's owner
// and permissions, then puts it in the target's place at once.
void ReplaceSettings(const std::string& path, const std::string& target, const std::string& text,
                     const struct stat& original)
{
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        throw ToolError(path + ": cannot write beside it (" + Reason(errno) + ")");
    }
    const char* failed = nullptr;
    if (!WriteAll(fd, text)) {
        failed = "write";
    } else if (!KeepOwner(fd, original)) {
        failed = "keep its owner";
    } else if (fchmod(fd, original.st_mode & 07777) != 0) {
        failed = "keep its permissions";
    } else if (fsync(fd) != 0) {
        failed = "write";
    }
    int error = errno;
    if (close(fd) != 0 && failed == nullptr) {
        failed = "write";
        error = errno;
    }
    if (failed == nullptr && rename(temporary.c_str(), target.c_str()) != 0) {
        failed = "replace";
        error = errno;
    }
    if (failed != nullptr) {
        unlink(temporary.c_str());
        throw ToolError(path + ": cannot " + failed + " (" + Reason(error) + ")");
    }
}

}  // namespace

void CheckSettingsFile(const std::string& path)
{
    OpenSettings(path, TargetOf(path), false);
}

void EditSettingsFile(const std::string& path, const std::function<std::string(const std::string&)>& edit)
{
    const std::string target = TargetOf(path);
    for (;;) {
        const OpenFile file = OpenSettings(path, target, true);
        if (flock(file.fd(), LOCK_EX) != 0) {
            throw ToolError(path + ": cannot lock (" + Reason(errno) + ")");
        }
        // Another editor may have replaced the file while this one waited:
        // then the new file is the one to edit.
        struct stat opened {};
        struct stat named {};
        if (fstat(file.fd(), &opened) != 0 || (stat(target.c_str(), &named) != 0 && errno != ENOENT)) {
            throw ToolError(path + ": cannot read (" + Reason(errno) + ")");
        }
        if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            continue;
        }
        const std::string text = ReadSettings(file.fd(), path);
        const std::string edited = edit(text);
        if (edited != text) {
            ReplaceSettings(path, target, edited, opened);
        }
        return;
    }
}
