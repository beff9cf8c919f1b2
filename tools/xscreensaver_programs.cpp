#include "tools/xscreensaver_programs.h"

#include "tools/tool_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const char kListKey[] = "programs:";

bool NeedsNoQuotes(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._+-,:@%=", c) != nullptr;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

bool EndsWithBackslash(const std::string& line)
{
    return !line.empty() && line.back() == '\\';
}

}  // namespace

std::string SaverProgramEntry(const std::string& saverPath)
{
    bool plain = true;
    for (const char c : saverPath) {
        if (c == '\'' || c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            throw ToolError(saverPath + ": xscreensaver's list of programs cannot hold this path");
        }
        plain = plain && NeedsNoQuotes(c);
    }
    // The list holds shell commands.
    return "GL: " + (plain ? saverPath : "'" + saverPath + "'") + " --root";
}

std::string AddProgramEntry(const std::string& settings, const std::string& entry)
{
    const std::vector<std::string> lines = SplitLines(settings);
    size_t offset = 0;
    bool continued = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t keyAt = line.find_first_not_of(" \t");
        if (!continued && keyAt != std::string::npos && line.compare(keyAt, sizeof kListKey - 1, kListKey) == 0) {
            // The list: this line and the ones its backslashes continue it on.
            std::string list = line;
            for (size_t j = i; j + 1 < lines.size() && EndsWithBackslash(lines[j]); ++j) {
                list += "\n" + lines[j + 1];
            }
            if (list.find(entry) != std::string::npos) {
                return settings;
            }
            const size_t valueAt = offset + keyAt + sizeof kListKey - 1;
            return settings.substr(0, valueAt) + "\t\\\n\t" + entry + " \\n\\\n" + settings.substr(valueAt);
        }
        continued = EndsWithBackslash(line);
        offset += line.size() + 1;
    }
    const bool endsLine = settings.empty() || settings.back() == '\n';
    return settings + (endsLine ? "" : "\n") + kListKey + "\t\\\n\t" + entry + " \\n\n";
}

void RegisterProgram(const std::string& settingsPath, const std::string& entry)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // A settings file that is a link stays one: its target is replaced.
    const std::string target = fs::weakly_canonical(settingsPath, error).string();
    if (error) {
        throw ToolError(settingsPath + ": cannot be found (" + error.message() + ")");
    }
    std::string settings;
    mode_t mode = 0644;
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        std::ifstream in(target, std::ios::binary);
        settings.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in) {
            throw ToolError(settingsPath + ": cannot read");
        }
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        throw ToolError(settingsPath + ": cannot read (" + std::strerror(errno) + ")");
    }
    const std::string updated = AddProgramEntry(settings, entry);
    if (updated == settings) {
        return;
    }

    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        throw ToolError(settingsPath + ": cannot write beside it (" + std::strerror(errno) + ")");
    }
    size_t written = 0;
    while (written < updated.size()) {
        const ssize_t n = write(fd, updated.data() + written, updated.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    const bool complete = written == updated.size() && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = complete && closed ? errno : savedErrno;
        unlink(temporary.c_str());
        throw ToolError(settingsPath + ": cannot write (" + std::strerror(reason) + ")");
    }
}
