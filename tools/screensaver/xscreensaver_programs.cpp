#include "tools/screensaver/xscreensaver_programs.h"

#include "tools/common/tool_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

const char kListKey[] = "programs:";
const char kSelectedKey[] = "selected:";

bool NeedsNoQuotes(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._+-,:@%=", c) != nullptr;
}

// A setting's value: from after its key to the end of the last line its
// backslashes continue it on.
struct Value {
    size_t from = std::string::npos;
    size_t to = std::string::npos;
};

size_t LineEnd(const std::string& text, size_t from)
{
    const size_t end = text.find('\n', from);
    return end == std::string::npos ? text.size() : end;
}

bool Continues(const std::string& text, size_t lineStart, size_t lineEnd)
{
    return lineEnd > lineStart && text[lineEnd - 1] == '\\';
}

// The value of the setting `key`, found only where a setting starts (not on
// a line that continues another one); from is npos when there is none.
Value FindSetting(const std::string& text, const std::string& key)
{
    bool continued = false;
    for (size_t lineStart = 0; lineStart < text.size();) {
        const size_t lineEnd = LineEnd(text, lineStart);
        const size_t keyAt = text.find_first_not_of(" \t", lineStart);
        if (!continued && keyAt < lineEnd && text.compare(keyAt, key.size(), key) == 0) {
            size_t to = lineEnd;
            for (size_t start = lineStart; to < text.size() && Continues(text, start, to);) {
                start = to + 1;
                to = LineEnd(text, start);
            }
            return {keyAt + key.size(), to};
        }
        continued = Continues(text, lineStart, lineEnd);
        lineStart = lineEnd + 1;
    }
    return {};
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The first character of text[from, to) that is neither blank nor a line
// continuation.
size_t SkipBlanks(const std::string& text, size_t from, size_t to)
{
    while (from < to && (IsBlank(text[from]) || (text[from] == '\\' && from + 1 < to && text[from + 1] == '\n'))) {
        from += text[from] == '\\' ? 2 : 1;
    }
    return from;
}

// An entry of the list as xscreensaver reads it, line continuations taken
// out and blanks trimmed; a run of blanks outside quotes counts as one space
// (xscreensaver's own settings editor aligns entries with tabs).
std::string EntryText(const std::string& text, size_t from, size_t to)
{
    std::string entry;
    bool quoted = false;
    for (size_t at = SkipBlanks(text, from, to); at < to; ++at) {
        if (text[at] == '\\' && at + 1 < to && text[at + 1] == '\n') {
            ++at;
        } else if (!quoted && IsBlank(text[at])) {
            if (entry.empty() || entry.back() != ' ') {
                entry += ' ';
            }
        } else {
            quoted = quoted != (text[at] == '\'');
            entry += text[at];
        }
    }
    if (!entry.empty() && entry.back() == ' ') {
        entry.pop_back();
    }
    return entry;
}

// Where the entry stands in the list [from, to) (its leading '-' when it is
// disabled); npos when the list does not hold it.
size_t FindEntry(const std::string& text, size_t from, size_t to, const std::string& entry)
{
    // Entries end with "\n", a backslash and an n.
    for (size_t start = from; start < to;) {
        size_t end = text.find("\\n", start);
        end = end < to ? end : to;
        const size_t first = SkipBlanks(text, start, end);
        const std::string found = EntryText(text, first, end);
        if (found == entry || (!found.empty() && found.front() == '-' && EntryText(text, first + 1, end) == entry)) {
            return first;
        }
        start = end + 2;
    }
    return std::string::npos;
}

// The settings with `selected:` one further on, when it names a saver.
std::string ShiftSelected(std::string settings)
{
    const Value value = FindSetting(settings, kSelectedKey);
    if (value.from == std::string::npos) {
        return settings;
    }
    const size_t digits = settings.find_first_not_of(" \t", value.from);
    int selected = -1;
    const char* end = settings.data() + value.to;
    const auto [last, error] = std::from_chars(settings.data() + std::min(digits, value.to), end, selected);
    const size_t lastAt = static_cast<size_t>(last - settings.data());
    if (error != std::errc() || selected < 0 || selected == std::numeric_limits<int>::max() ||
        settings.find_first_not_of(" \t", lastAt) < value.to) {
        return settings;
    }
    return settings.replace(digits, lastAt - digits, std::to_string(selected + 1));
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
    const Value list = FindSetting(settings, kListKey);
    if (list.from == std::string::npos) {
        const bool endsLine = settings.empty() || settings.back() == '\n';
        return settings + (endsLine ? "" : "\n") + kListKey + "\t\\\n\t" + entry + " \\n\n";
    }
    const size_t found = FindEntry(settings, list.from, list.to, entry);
    if (found == std::string::npos) {
        return ShiftSelected(settings.substr(0, list.from) + "\t\\\n\t" + entry + " \\n\\\n" +
                             settings.substr(list.from));
    }
    if (settings[found] == '-') {
        return settings.substr(0, found) + settings.substr(found + 1);
    }
    return settings;
}
