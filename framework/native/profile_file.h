#pragma once

#include <string>

// What the settings file needs of the file system, one implementation per
// system.
namespace profile {

// A settings file larger than this holds no settings: it is ignored when
// read and replaced when written.
constexpr long long kLargestFile = 1 << 20;

// The file's text into *text; none when it is missing, not a plain file or
// too large. False when it exists but cannot be read.
bool ReadText(const std::string& path, std::string* text);

// A plain file that nobody may write, or that we may not write: the user
// keeps it as it is.
bool IsReadOnly(const std::string& path);

// Creates the folders above the file.
bool MakeFolders(const std::string& path);

// Removes the temporaries beside the file that programs killed while
// writing left behind: those whose process no longer runs. A file named
// through a symbolic link lies where the link leads.
void RemoveStaleTemporaries(const std::string& path);

// Replaces the file with the text at once: a temporary file beside it,
// then a rename over it; the old file stays as it was when this fails. A
// file named through a symbolic link is replaced where the link leads, so
// the link stays.
bool WriteAtomically(const std::string& path, const std::string& text);

// Linux: $XDG_CONFIG_HOME/<key>/<application>.ini, with ~/.config when the
// variable is unset or not absolute. Windows: %APPDATA%\<key>\<application>.ini.
// Empty when no folder can be named.
std::string FilePath(const std::string& key, const std::string& application);

}  // namespace profile
