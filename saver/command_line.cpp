#include "saver/command_line.h"

#include <cstring>
#include <set>
#include <vector>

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

// What atoi skips before a number: spaces, tabs, line breaks, vertical tabs
// and form feeds.
const char* SkipWhiteSpace(const char* p)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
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

// The number after a switch letter: spaces and colons, then a number read
// by atoi's rules.
uint32_t ReadSwitchNumber(const char* p)
{
    p = SkipWhiteSpace(SkipSpacesAndColons(p));
    return ReadWindowId(p);
}

// The platform's switch: the words after the program name.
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
            number = ReadSwitchNumber(p + 1);
            return 3;
        case 'c':
        case 'C':
            number = ReadSwitchNumber(p + 1);
            return 1;
        case 'a':
        case 'A':
            number = ReadSwitchNumber(p + 1);
            return 2;
        default:
            return 0;
    }
}

// What an option sets.
enum class Sets { Help, ShowPath, LentWindow };

struct SaverOption {
    const char* name;  // without its dashes
    bool takesValue;
    Sets sets;
};

constexpr SaverOption kOptions[] = {
    {"help", false, Sets::Help},
    {"show", true, Sets::ShowPath},
    {"root", false, Sets::LentWindow},
    {"window-id", true, Sets::LentWindow},
};

// The option a word names with one or two dashes, null for other words.
const SaverOption* FindOption(const std::string& word)
{
    for (const SaverOption& option : kOptions) {
        const std::string name = option.name;
        if (word == "-" + name || word == "--" + name) {
            return &option;
        }
    }
    return nullptr;
}

SaverCommand Refusal(const std::string& why)
{
    SaverCommand command;
    command.mode = SaverMode::Refused;
    command.refusal = why;
    return command;
}

SaverCommand GivenTogether(const std::string& first, const std::string& second)
{
    return Refusal("'" + first + "' and '" + second + "' cannot be given together");
}

// The window xscreensaver lends: the one after --window-id, else (--root)
// the one XSCREENSAVER_WINDOW names in hexadecimal, else the root window (0).
bool ReadLentWindow(const char* windowId, const char* saverWindow, uint32_t& id)
{
    if (windowId != nullptr) {
        return ReadWholeWindowId(windowId, false, id);
    }
    const bool named = saverWindow != nullptr && *saverWindow != '\0';
    return !named || ReadWholeWindowId(saverWindow, true, id);
}

std::string JoinWords(const std::vector<std::string>& words)
{
    std::string line;
    for (size_t i = 0; i < words.size(); ++i) {
        line += (i > 0 ? " " : "") + words[i];
    }
    return line;
}

}  // namespace

const char kSaverUsage[] =
    "usage: orvendi [--show FILE] [SWITCH | --root | --window-id ID]\n"
    "Plays the morph show appended to this program as a screen saver.\n"
    "  (nothing), /c     the settings dialog\n"
    "  /s                full screen, until a key, a click or a movement of the mouse\n"
    "  /p ID             inside the window ID (decimal or 0x-hexadecimal), as a preview\n"
    "  --root            (xscreensaver) inside the window XSCREENSAVER_WINDOW names, else the root window\n"
    "  --window-id ID    (xscreensaver) inside the window ID, filling it\n"
    "  --show FILE       the show of FILE instead of our own\n"
    "  --help            this text\n"
    "Options take one dash or two.\n";

int ParseCommandLine(const char* commandLine, uint32_t& number)
{
    return ParseSwitch(SkipProgramName(commandLine), number);
}

SaverCommand ReadSaverCommand(int argc, const char* const* argv, const char* saverWindow)
{
    SaverCommand command;
    std::string windowOption;  // --root or --window-id as given
    std::vector<std::string> switchWords;
    std::set<const SaverOption*> given;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const SaverOption* option = FindOption(word);
        if (option == nullptr) {
            if (word.rfind("--", 0) == 0) {
                return Refusal("unknown option '" + word + "'");
            }
            switchWords.push_back(word);
            continue;
        }
        const char* value = nullptr;
        if (option->takesValue) {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                return Refusal("'" + word + "' needs a value");
            }
            value = argv[++i];
        }
        if (!given.insert(option).second) {
            return Refusal("'" + word + "' is given twice");
        }
        switch (option->sets) {
            case Sets::Help: {
                SaverCommand help;
                help.mode = SaverMode::Help;
                return help;
            }
            case Sets::ShowPath:
                command.showPath = value;
                break;
            case Sets::LentWindow:
                if (!windowOption.empty()) {
                    return GivenTogether(windowOption, word);
                }
                windowOption = word;
                command.mode =
                    ReadLentWindow(value, saverWindow, command.number) ? SaverMode::Borrowed : SaverMode::BadWindow;
                break;
        }
    }
    if (!windowOption.empty()) {
        return switchWords.empty() ? command : GivenTogether(windowOption, switchWords.front());
    }
    command.mode = static_cast<SaverMode>(ParseSwitch(JoinWords(switchWords).c_str(), command.number));
    return command;
}
