#include "tools/common/atomic_output.h"

#include "tools/common/tool_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// As many links in a row as the kernel follows.
constexpr int kMostLinks = 40;
// Tries for a temporary name no other file has.
constexpr int kNameTries = 100;

std::string CannotWrite(const std::string& path, const std::string& why)
{
    return path + ": cannot write (" + why + ")";
}

// The file that `path` names once symbolic links are followed; a link to a
// missing file names that file, which writing then creates.
std::string FollowLinks(const std::string& path)
{
    fs::path target = path;
    for (int links = 0;; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) {
            return target.string();
        }
        if (links == kMostLinks) {
            throw ToolError(CannotWrite(path, std::strerror(ELOOP)));
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            throw ToolError(CannotWrite(path, error.message()));
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// Six random letters and digits, for a temporary name.
std::string RandomLetters()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string letters(6, ' ');
    for (char& letter : letters) {
        letter = kLetters[pick(generator)];
    }
    return letters;
}

// The permissions that replace those of an existing file.
mode_t KeptPermissions(mode_t existing, OutputKind kind)
{
    const mode_t permissions = existing & 0777;
    // A program may be run by whoever may read it, and by no one else.
    return kind == OutputKind::Program ? permissions | ((permissions & 0444) >> 2) : permissions;
}

}  // namespace

AtomicOutput::AtomicOutput(const std::string& path, OutputKind kind) : m_path(path), m_target(FollowLinks(path))
{
    struct stat existing {};
    const bool exists = stat(m_target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        throw ToolError(path + ": not a regular file");
    }
    if (exists && access(m_target.c_str(), W_OK) != 0) {
        throw ToolError(CannotWrite(path, std::strerror(errno)));
    }
    // The temporary keeps the target's name at its end, so that its type
    // shows in its extension.
    const fs::path target = m_target;
    int file = -1;
    for (int tries = 0; file < 0 && tries < kNameTries; ++tries) {
        const fs::path name = ".showtool-" + RandomLetters() + "-" + target.filename().string();
        m_temporary = (target.parent_path() / name).string();
        file = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    kind == OutputKind::Program ? 0777 : 0666);
        if (file < 0 && errno != EEXIST) {
            break;
        }
    }
    if (file < 0) {
        const int error = errno;
        m_temporary.clear();
        Fail(error);
    }
    m_file = exists && fchmod(file, KeptPermissions(existing.st_mode, kind)) != 0 ? nullptr : fdopen(file, "wb");
    if (m_file == nullptr) {
        const int error = errno;
        close(file);
        Fail(error);
    }
}

AtomicOutput::~AtomicOutput()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
    }
}

void AtomicOutput::Write(const void* bytes, size_t size)
{
    if (std::fwrite(bytes, 1, size, m_file) != size) {
        Fail(errno);
    }
}

void AtomicOutput::Commit()
{
    if (std::fflush(m_file) != 0 || fsync(fileno(m_file)) != 0) {
        Fail(errno);
    }
    if (std::ferror(m_file) != 0) {
        Fail(EIO);
    }
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0 || rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
    }
    m_temporary.clear();
}

void AtomicOutput::Fail(int error)
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    throw ToolError(CannotWrite(m_path, std::strerror(error)));
}

void WriteFileAtomically(const std::string& path, const void* bytes, size_t size, OutputKind kind)
{
    AtomicOutput output(path, kind);
    output.Write(bytes, size);
    output.Commit();
}
