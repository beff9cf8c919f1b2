#pragma once

#include <string>
#include <vector>

// Per-user integer settings in an INI file: "[Section]" lines and
// "Entry=value" lines. Names match without regard to case.
namespace profile {

// The value, or fallback when the file, the section or the entry is missing
// or the value is not a whole decimal number.
int ReadInt(const std::string& path, const std::string& section, const std::string& entry, int fallback);

struct Setting {
    std::string section;
    std::string entry;
    int value = 0;
};

// Sets the values, in order, and replaces the file once, atomically
// (temporary file, then rename), creating its folder when needed; removes
// the temporaries that ended programs left beside it. False when it cannot
// be written, and when the file exists but cannot be read or is read-only:
// the old file is then untouched.
bool WriteInts(const std::string& path, const std::vector<Setting>& settings);

}  // namespace profile
