#include "framework/profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace profile {
namespace {

std::string Trim(const std::string& s)
{
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0 && a.find('\0') == std::string::npos;
}

bool IsSection(const std::string& line, std::string* name)
{
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') {
        return false;
    }
    *name = Trim(t.substr(1, t.size() - 2));
    return true;
}

bool IsEntry(const std::string& line, std::string* name, std::string* value)
{
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return false;
    }
    *name = Trim(line.substr(0, eq));
    *value = Trim(line.substr(eq + 1));
    return !name->empty();
}

// A settings file larger than this holds no settings: it is ignored when
// read and replaced when written.
constexpr off_t kLargestFile = 1 << 20;

// The file's lines into *lines; none when it is missing, not a plain file
// or too large. False when it exists but cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>* lines)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT;
    }
    struct stat status {};
    std::string text;
    bool readable = fstat(fd, &status) == 0;
    if (readable && S_ISREG(status.st_mode) && status.st_size <= kLargestFile) {
        text.resize(size_t(status.st_size) + 1);
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n <= 0) {
                readable = n == 0;
                break;
            }
            got += size_t(n);
        }
        text.resize(got <= size_t(kLargestFile) ? got : 0);
    }
    close(fd);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines->push_back(line);
    }
    return readable;
}

// A plain file that nobody may write (even root, who may write anything),
// or that we may not write: the user keeps it as it is.
bool IsReadOnly(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

bool ParseInt(const std::string& text, int* out)
{
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    *out = int(v);
    return true;
}

bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// Replaces the entry in its section, or adds it at the section's end, or
// adds the section at the end of the file.
void SetLine(std::vector<std::string>& lines, const Setting& setting)
{
    const std::string line = setting.entry + "=" + std::to_string(setting.value);
    bool inSection = false;
    size_t sectionEnd = std::string::npos;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string current;
        std::string name;
        std::string old;
        if (IsSection(lines[i], &current)) {
            if (inSection) {
                break;
            }
            inSection = SameName(current, setting.section);
            if (inSection) {
                sectionEnd = i + 1;
            }
        } else if (inSection) {
            if (IsEntry(lines[i], &name, &old) && SameName(name, setting.entry)) {
                lines[i] = line;
                return;
            }
            if (!Trim(lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (sectionEnd != std::string::npos) {
        lines.insert(lines.begin() + long(sectionEnd), line);
    } else {
        lines.push_back("[" + setting.section + "]");
        lines.push_back(line);
    }
}

// A write goes to "<file>.tmp<process id>" first.
constexpr const char* kTemporarySuffix = ".tmp";

// Removes the temporaries beside the file that programs killed while
// writing left behind: those whose process no longer runs.
void RemoveStaleTemporaries(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = path.substr(slash + 1) + kTemporarySuffix;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string digits = name.substr(std::min(prefix.size(), name.size()));
        if (name.compare(0, prefix.size(), prefix) != 0 || digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = pid_t(std::stoi(digits));
        if (pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) {
            unlinkat(dirfd(dir), name.c_str(), 0);
        }
    }
    closedir(dir);
}

}  // namespace

int ReadInt(const std::string& path, const std::string& section, const std::string& entry, int fallback)
{
    std::string current;
    bool inSection = false;
    std::vector<std::string> lines;
    ReadLines(path, &lines);
    for (const std::string& line : lines) {
        std::string name;
        std::string value;
        if (IsSection(line, &current)) {
            inSection = SameName(current, section);
        } else if (inSection && IsEntry(line, &name, &value) && SameName(name, entry)) {
            int parsed = 0;
            return ParseInt(value, &parsed) ? parsed : fallback;
        }
    }
    return fallback;
}

bool WriteInts(const std::string& path, const std::vector<Setting>& settings)
{
    std::vector<std::string> lines;
    if (path.empty() || !MakeFolders(path) || !ReadLines(path, &lines) || IsReadOnly(path)) {
        return false;
    }
    RemoveStaleTemporaries(path);
    for (const Setting& setting : settings) {
        SetLine(lines, setting);
    }

    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    std::string temporary = path + kTemporarySuffix + std::to_string(getpid());
    unlink(temporary.c_str());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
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
