#include "tools/common/atomic_output.h"

#include "tools/common/output_folder.h"
#include "tools/common/tool_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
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

// The start of every temporary's name: the prefix and six random letters
// and digits, then "-".
const char kTemporaryPrefix[] = ".showtool-";
constexpr size_t kTemporaryStart = sizeof kTemporaryPrefix - 1 + 6 + 1;

// What follows that start: as much of the target's name, at its end, as a
// file name can hold, so that its type shows in its extension, cut only
// between UTF-8 characters.
std::string TemporaryTail(const std::string& name)
{
    size_t start = name.size() > NAME_MAX - kTemporaryStart ? name.size() - (NAME_MAX - kTemporaryStart) : 0;
    while (start < name.size() && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) {
        ++start;
    }
    return name.substr(start);
}

// A temporary name for the target's.
std::string TemporaryName(const std::string& name)
{
    return kTemporaryPrefix + RandomLetters() + "-" + TemporaryTail(name);
}

// Whether `file` is a name TemporaryName gives for the target's.
bool IsTemporaryName(const std::string& file, const std::string& name)
{
    const std::string prefix = kTemporaryPrefix;
    if (file.size() < kTemporaryStart || file.compare(0, prefix.size(), prefix) != 0 ||
        file[kTemporaryStart - 1] != '-' ||
        file.compare(kTemporaryStart, std::string::npos, TemporaryTail(name)) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < kTemporaryStart - 1; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(file[i])) && !std::islower(static_cast<unsigned char>(file[i]))) {
            return false;
        }
    }
    return true;
}

// The permissions that replace those of an existing file.
mode_t KeptPermissions(mode_t existing, OutputKind kind)
{
    const mode_t permissions = existing & 0777;
    // A program may be run by whoever may read it, and by no one else.
    return kind == OutputKind::Program ? permissions | ((permissions & 0444) >> 2) : permissions;
}

}  // namespace

AtomicOutput::AtomicOutput(const std::string& path, OutputKind kind) : m_path(path), m_ownsFolder(true)
{
    const fs::path target = FollowLinks(path);
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        throw ToolError(path + ": not a regular file");
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    m_name = target.filename().string();
    m_temporary = folder.string() + "/";
    m_folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        throw ToolError(CannotWrite(path, std::strerror(errno)));
    }
    try {
        CreateTemporary(exists ? &existing : nullptr, kind);
    } catch (const ToolError&) {
        close(m_folder);
        throw;
    }
}

AtomicOutput::AtomicOutput(const OutputFolder& folder, const std::string& name, OutputKind kind)
    : m_path(folder.PathOf(name)), m_folder(folder.Descriptor()), m_name(name), m_temporary(folder.Path() + "/")
{
    folder.RefuseInputAt(name);
    // A link of this name is replaced, never followed.
    struct stat existing {};
    const bool exists = fstatat(m_folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
        throw ToolError(m_path + ": not a regular file");
    }
    CreateTemporary(exists && S_ISREG(existing.st_mode) ? &existing : nullptr, kind);
}

void AtomicOutput::CreateTemporary(const struct stat* existing, OutputKind kind)
{
    if (existing != nullptr && faccessat(m_folder, m_name.c_str(), W_OK, 0) != 0) {
        Fail(errno);
    }
    const mode_t mode = kind == OutputKind::Program ? 0777 : 0666;
    // A file without a name, where the file system has them.
    int file = openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    m_unnamed = file >= 0;
    for (int tries = 0; file < 0 && tries < kNameTries; ++tries) {
        m_temporaryName = TemporaryName(m_name);
        file = openat(m_folder, m_temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file < 0 && errno != EEXIST) {
            break;
        }
    }
    if (file < 0) {
        const int error = errno;
        m_temporaryName.clear();
        Fail(error);
    }
    if (!m_unnamed) {
        m_temporary += m_temporaryName;
    }
    m_file = existing != nullptr && fchmod(file, KeptPermissions(existing->st_mode, kind)) != 0 ? nullptr
                                                                                                : fdopen(file, "wb");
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
    if (!m_temporaryName.empty()) {
        unlinkat(m_folder, m_temporaryName.c_str(), 0);
    }
    if (m_ownsFolder && m_folder >= 0) {
        close(m_folder);
    }
}

void AtomicOutput::NameTemporary()
{
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fileno(m_file));
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = TemporaryName(m_name);
        if (linkat(AT_FDCWD, unnamed.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_unnamed = false;
            m_temporaryName = name;
            m_temporary += name;
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    Fail(errno);
}

const std::string& AtomicOutput::TemporaryPath()
{
    if (m_unnamed) {
        NameTemporary();
    }
    return m_temporary;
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
    // Named only now, the moment before it takes the target's name, and
    // closed after that: its bytes are on the disk already.
    if (m_unnamed) {
        NameTemporary();
    }
    if (renameat(m_folder, m_temporaryName.c_str(), m_folder, m_name.c_str()) != 0) {
        Fail(errno);
    }
    m_temporaryName.clear();
    std::fclose(m_file);
    m_file = nullptr;
}

void AtomicOutput::Fail(int error)
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporaryName.empty()) {
        unlinkat(m_folder, m_temporaryName.c_str(), 0);
        m_temporaryName.clear();
    }
    throw ToolError(CannotWrite(m_path, std::strerror(error)));
}

void RemoveLeftTemporaries(const std::string& path)
{
    const fs::path target = FollowLinks(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (IsTemporaryName(file, name) && entry.is_regular_file(error) && !entry.is_symlink(error)) {
            fs::remove(entry.path(), error);
        }
    }
}

void WriteFileAtomically(const std::string& path, const void* bytes, size_t size, OutputKind kind)
{
    AtomicOutput output(path, kind);
    output.Write(bytes, size);
    output.Commit();
}

void WriteFileAtomically(const OutputFolder& folder, const std::string& name, const void* bytes, size_t size)
{
    AtomicOutput output(folder, name, OutputKind::Data);
    output.Write(bytes, size);
    output.Commit();
}
