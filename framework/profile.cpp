#include "framework/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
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

// The file's lines; none when it is missing, not a plain file or too large.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return lines;
    }
    struct stat status {};
    std::string text;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kLargestFile) {
        text.resize(size_t(status.st_size) + 1);
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n <= 0) {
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
        lines.push_back(line);
    }
    return lines;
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

}  // namespace

int ReadInt(const std::string& path, const std::string& section, const std::string& entry, int fallback)
{
    std::string current;
    bool inSection = false;
    for (const std::string& line : ReadLines(path)) {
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

bool WriteInt(const std::string& path, const std::string& section, const std::string& entry, int value)
{
    if (path.empty() || !MakeFolders(path)) {
        return false;
    }
    std::vector<std::string> lines = ReadLines(path);
    std::string setting = entry + "=" + std::to_string(value);

    // Replace the entry in its section, or add it at the section's end, or
    // add the section at the end of the file.
    bool inSection = false;
    bool done = false;
    size_t sectionEnd = std::string::npos;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string current;
        std::string name;
        std::string old;
        if (IsSection(lines[i], &current)) {
            if (inSection) {
                break;
            }
            inSection = SameName(current, section);
            if (inSection) {
                sectionEnd = i + 1;
            }
        } else if (inSection) {
            if (IsEntry(lines[i], &name, &old) && SameName(name, entry)) {
                lines[i] = setting;
                done = true;
            } else if (!Trim(lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionEnd != std::string::npos) {
            lines.insert(lines.begin() + long(sectionEnd), setting);
        } else {
            lines.push_back("[" + section + "]");
            lines.push_back(setting);
        }
    }

    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    std::string temporary = path + ".tmp" + std::to_string(getpid());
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
