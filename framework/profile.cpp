/*
 * Finds and changes integer entries in INI text, working on whole lines. ReadInt scans for the
 * first matching entry, while WriteInts loads the lines, lets SetLine edit them in memory and
 * passes the joined text to WriteAtomically. Both sides use IsSection, IsEntry and SameName, so
 * they agree on what a line means. Lines that no setting touches keep their text and order.
 */
#include "framework/profile.h"

#include "framework/native/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace profile {
namespace {

// '\r' is trimmed because getline splits at '\n' only and leaves it at the end of lines from CRLF
// files.
std::string Trim(const std::string& s)
{
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Only A to Z change, whatever the locale; bytes of non-ASCII letters must match exactly.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A name with a null byte matches nothing, not even itself.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && a.find('\0') == std::string::npos && b.find('\0') == std::string::npos &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// " [ View ] " yields "View". The size test comes first because front and back need a non-empty
// string.
bool IsSection(const std::string& line, std::string* name)
{
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') {
        return false;
    }
    *name = Trim(t.substr(1, t.size() - 2));
    return true;
}

// Splits at the first '=': "a = b=c" yields "a" and "b=c". With an empty name it returns false,
// though both outputs have been overwritten.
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

// The file's lines into *lines; none when it is missing, not a plain file
// or too large. False when it exists but cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>* lines)
{
    std::string text;
    const bool readable = ReadText(path, &text);
    std::istringstream in(text);
    std::string line;
    // A final newline yields no extra empty line, so repeated rewriting does not make the file
    // grow.
    while (std::getline(in, line)) {
        lines->push_back(line);
    }
    return readable;
}

bool ParseInt(const std::string& text, int* out)
{
    if (text.empty()) {
        return false;
    }
    // strtol sets errno on overflow but does not clear it on success. The end check rejects
    // "12px", and the INT limits matter where long is wider than int.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    *out = int(v);
    return true;
}

// Replaces the entry in its section, or adds it at the section's end, or
// adds the section at the end of the file.
void SetLine(std::vector<std::string>& lines, const Setting& setting)
{
    const std::string line = setting.entry + "=" + std::to_string(setting.value);
    bool inSection = false;
    // Index just past the section's last line that is not blank. With "[A]", "x=1", "", "[B]" it
    // ends at 2, so a new entry goes before the blank line.
    size_t sectionEnd = std::string::npos;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string current;
        std::string name;
        std::string old;
        if (IsSection(lines[i], &current)) {
            // The search ends at the next header, even if a later section repeats the name. An
            // entry added to the first one is also the one ReadInt meets first.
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

}  // namespace

int ReadInt(const std::string& path, const std::string& section, const std::string& entry, int fallback)
{
    std::string current;
    bool inSection = false;
    std::vector<std::string> lines;
    // The result is not needed: a missing file gives no lines, and the loop falls through to the
    // fallback.
    ReadLines(path, &lines);
    for (const std::string& line : lines) {
        std::string name;
        std::string value;
        if (IsSection(line, &current)) {
            inSection = SameName(current, section);
        } else if (inSection && IsEntry(line, &name, &value) && SameName(name, entry)) {
            int parsed = 0;
            // The first matching entry decides; if its value does not parse, later duplicates are
            // not tried.
            return ParseInt(value, &parsed) ? parsed : fallback;
        }
    }
    return fallback;
}

bool WriteInts(const std::string& path, const std::vector<Setting>& settings)
{
    std::vector<std::string> lines;
    // The order counts: an empty path is refused before any folder is made. A failed read must
    // stop the write, since the file is rebuilt from these lines and its other entries would be
    // lost.
    if (path.empty() || !MakeFolders(path) || !ReadLines(path, &lines) || IsReadOnly(path)) {
        return false;
    }
    RemoveStaleTemporaries(path);
    // When two settings name the same entry, the later one wins.
    for (const Setting& setting : settings) {
        SetLine(lines, setting);
    }

    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return WriteAtomically(path, text);
}

}  // namespace profile
