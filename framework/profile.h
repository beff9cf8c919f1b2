#pragma once

#include <string>

// Per-user integer settings in an INI file: "[Section]" lines and
// "Entry=value" lines. Names match without regard to case.
namespace profile {

// The value, or fallback when the file, the section or the entry is missing
// or the value is not a whole decimal number.
int ReadInt(const std::string& path, const std::string& section, const std::string& entry, int fallback);

// Sets the value and replaces the file atomically (temporary file, then
// rename), creating its folder when needed. False when it cannot be written;
// the old file is then untouched.
bool WriteInt(const std::string& path, const std::string& section, const std::string& entry, int value);

// $XDG_CONFIG_HOME/<key>/<application>.ini, with ~/.config when the
// variable is unset or not absolute; empty when no folder can be named.
std::string FilePath(const std::string& key, const std::string& application);

}  // namespace profile
