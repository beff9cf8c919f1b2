#include "saver/command_line.h"

#include <cstring>

namespace {

// X resource ids keep their top three bits clear.
constexpr uint64_t kLargestWindowId = 0x1FFFFFFF;

const char* SkipSpaces(const char* p)
{
    while (*p == ' ') {
        ++p;
    }
    return p;
}

const char* SkipSpacesAndColons(const char* p)
{
    while (*p == ' ' || *p == ':') {
        ++p;
    }
    return p;
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 99;
}

bool HasHexPrefix(const char* p)
{
    return p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// Reads digits of the base up to the first other character; 0 when there
// are none or when the value cannot be a window id.
uint32_t ReadDigits(const char*& p, int base)
{
    uint64_t value = 0;
    bool tooLarge = false;
    for (; DigitValue(*p) < base; ++p) {
        value = value * base + DigitValue(*p);
        if (value > kLargestWindowId) {
            tooLarge = true;
            value = 0;
        }
    }
    return tooLarge ? 0 : static_cast<uint32_t>(value);
}

// A window id where the platform reads a decimal number (atoi): an optional
// sign, then decimal digits or 0x and hexadecimal digits. Negative ids name
// no window.
uint32_t ReadWindowId(const char*& p)
{
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    uint32_t id = 0;
    if (HasHexPrefix(p)) {
        p += 2;
        id = ReadDigits(p, 16);
    } else {
        id = ReadDigits(p, 10);
    }
    return negative ? 0 : id;
}

// A whole text that is a window id, decimal or 0x-hexadecimal (or always
// hexadecimal); false for anything else or 0.
bool ReadWholeWindowId(const std::string& text, bool hexadecimal, uint32_t& id)
{
    const char* p = text.c_str();
    if (hexadecimal) {
        p += HasHexPrefix(p) ? 2 : 0;
        id = ReadDigits(p, 16);
    } else {
        if (*p == '+' || *p == '-') {
            return false;
        }
        id = ReadWindowId(p);
    }
    if (*p != '\0' || id == 0) {
        id = 0;
        return false;
    }
    return true;
}

const char* SkipProgramName(const char* p)
{
    if (*p == '"') {
        const char* close = std::strchr(p + 1, '"');
        return close != nullptr ? close + 1 : p + std::strlen(p);
    }
    const char* space = std::strchr(p, ' ');
    return space != nullptr ? space + 1 : p + std::strlen(p);
}

// The switch after the program name.
int ParseSwitch(const char* p, uint32_t& number)
{
    number = 0;
    p = SkipSpaces(p);
    if (*p == '\0') {
        return 1;
    }
    if (*p == '-' || *p == '/') {
        ++p;
    }
    switch (*p) {
        case 's':
        case 'S':
            return 4;
        case 'p':
        case 'P':
        case 'l':
        case 'L':
            p = SkipSpacesAndColons(p + 1);
            number = ReadWindowId(p);
            return 3;
        case 'c':
        case 'C':
            p = SkipSpacesAndColons(p + 1);
            number = ReadWindowId(p);
            return 1;
        case 'a':
        case 'A':
            p = SkipSpacesAndColons(p + 1);
            number = ReadWindowId(p);
            return 2;
        default:
            return 0;
    }
}

// The next word, or the text between double quotes.
std::string NextWord(const char*& p)
{
    p = SkipSpaces(p);
    const char* begin = p;
    if (*p == '"') {
        const char* close = std::strchr(p + 1, '"');
        const char* end = close != nullptr ? close : p + std::strlen(p);
        p = close != nullptr ? close + 1 : end;
        return std::string(begin + 1, end);
    }
    while (*p != '\0' && *p != ' ') {
        ++p;
    }
    return std::string(begin, p);
}

}  // namespace

int ParseCommandLine(const char* commandLine, uint32_t& number)
{
    return ParseSwitch(SkipProgramName(commandLine), number);
}

SaverCommand ReadSaverCommand(const char* commandLine, const char* saverWindow)
{
    SaverCommand command;
    const char* p = SkipProgramName(commandLine);
    for (;;) {
        const char* switchAt = p;
        const std::string word = NextWord(p);
        if (word == "--show") {
            command.showPath = NextWord(p);
            if (command.showPath.empty()) {
                return command;
            }
        } else if (word == "--help" || word == "-help") {
            command.mode = SaverMode::Help;
            return command;
        } else if (word == "--root" || word == "-root") {
            const bool named = saverWindow != nullptr && *saverWindow != '\0';
            const bool valid = !named || ReadWholeWindowId(saverWindow, true, command.number);
            command.mode = valid ? SaverMode::Borrowed : SaverMode::BadWindow;
            return command;
        } else if (word == "--window-id" || word == "-window-id") {
            const bool valid = ReadWholeWindowId(NextWord(p), false, command.number);
            command.mode = valid ? SaverMode::Borrowed : SaverMode::BadWindow;
            return command;
        } else {
            command.mode = static_cast<SaverMode>(ParseSwitch(switchAt, command.number));
            return command;
        }
    }
}
