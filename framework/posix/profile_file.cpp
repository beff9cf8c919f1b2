/*
 * Does the file work beneath the INI settings on POSIX systems: reading whole files, making
 * folders, and replacing a file through a temporary one. WriteAtomically and
 * RemoveStaleTemporaries resolve symbolic links first, so the temporary lies beside the real file
 * and the rename replaces that file, not the link. The process id in a temporary's name is what
 * lets the cleanup tell leftovers from files still being written.
 */
#include "framework/native/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace profile {
namespace {

// A write goes to "<file>.tmp<process id>" first.
constexpr const char* kTemporarySuffix = ".tmp";
// As many links in a row as the kernel follows.
constexpr int kMostLinks = 40;

// The file that `path` names once symbolic links are followed; a link to a
// missing file names that file, which writing then creates. Empty when the
// links go round or cannot be read.
std::string FollowLinks(const std::string& path)
{
    std::string target = path;
    // One pass more than the links allowed: the last pass only has to find that the fortieth link
    // led to something that is not a link.
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return target;
        }
        std::string next(PATH_MAX, '\0');
        const ssize_t length = readlink(target.c_str(), next.data(), next.size());
        // readlink cuts a long target without an error, so a result that fills the buffer counts
        // as unreadable.
        if (length <= 0 || size_t(length) >= next.size()) {
            return "";
        }
        next.resize(size_t(length));
        const size_t slash = target.rfind('/');
        // A relative target counts from the link's own folder: "/a/b.ini" linking to "../c.ini"
        // gives "/a/../c.ini".
        target = next[0] == '/' || slash == std::string::npos ? next : target.substr(0, slash + 1) + next;
    }
    return "";
}

}  // namespace

// A missing file counts as success and leaves *text alone, so that a first write can go on to
// create it.
bool ReadText(const std::string& path, std::string* text)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a FIFO.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT;
    }
    struct stat status {};
    bool readable = fstat(fd, &status) == 0;
    if (readable && S_ISREG(status.st_mode) && status.st_size <= kLargestFile) {
        // The spare byte lets the loop reach end of file, and shows when a file has grown past the
        // limit since fstat; such text is dropped below.
        text->resize(size_t(status.st_size) + 1);
        size_t got = 0;
        while (got < text->size()) {
            const ssize_t n = read(fd, text->data() + got, text->size() - got);
            if (n <= 0) {
                readable = n == 0;
                break;
            }
            got += size_t(n);
        }
        text->resize(got <= size_t(kLargestFile) ? got : 0);
    }
    close(fd);
    return readable;
}

// A rename needs write permission on the folder only and would replace a read-only file, so
// callers have to ask here first. A missing file is not read-only.
bool IsReadOnly(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    // Nobody may write it (even root, who may write anything), or we may not.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

bool MakeFolders(const std::string& path)
{
    // For "/a/b/c.ini" this makes "/a" and "/a/b"; the part after the last slash is the file and
    // is left out. Starting at 1 skips the root.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

void RemoveStaleTemporaries(const std::string& named)
{
    const std::string path = FollowLinks(named);
    if (path.empty()) {
        return;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string prefix = path.substr(slash + 1) + kTemporarySuffix;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string digits = name.substr(std::min(prefix.size(), name.size()));
        // Nine digits at most keep the number within int, so stoi cannot throw.
        if (name.compare(0, prefix.size(), prefix) != 0 || digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = pid_t(std::stoi(digits));
        // Signal 0 only tests whether the process exists. EPERM would mean it lives under another
        // user, so ESRCH alone marks the file as left over.
        if (pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) {
            unlinkat(dirfd(dir), name.c_str(), 0);
        }
    }
    closedir(dir);
}

bool WriteAtomically(const std::string& named, const std::string& text)
{
    const std::string path = FollowLinks(named);
    if (path.empty()) {
        return false;
    }
    std::string temporary = path + kTemporarySuffix + std::to_string(getpid());
    // An earlier process with the same id may have left this name behind, and O_EXCL would then
    // refuse to create it.
    unlink(temporary.c_str());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. Calling fsync and close ahead of "&& ok" runs them even after a failure, so
    // the descriptor is always closed.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok) {
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        unlink(temporary.c_str());
    }
    return ok;
}

// Key "K" and application "A" give "<base>/K/A.ini"; an empty key drops the middle folder. The
// result is empty when neither variable holds an absolute path, and WriteInts refuses an empty
// path.
std::string FilePath(const std::string& key, const std::string& application)
{
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            return "";
        }
        base = std::string(home) + "/.config";
    }
    std::string folder = key.empty() ? base : base + "/" + key;
    return folder + "/" + application + ".ini";
}

}  // namespace profile
