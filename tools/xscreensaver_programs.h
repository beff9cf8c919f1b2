#pragma once

#include <string>

// The list of programs in xscreensaver's settings file (~/.xscreensaver),
// edited as text so that everything else in the file stays as it was.

// The list entry for our saver at an absolute path: it draws with OpenGL
// into the window xscreensaver lends it. Throws ToolError for a path the
// list cannot hold (quotes, backslashes, control characters).
std::string SaverProgramEntry(const std::string& saverPath);

// The settings with the entry first in the programs list (a new list at the
// end when there is none); unchanged when the list holds the entry already.
std::string AddProgramEntry(const std::string& settings, const std::string& entry);

// Adds the entry to the settings file (created when missing), replacing the
// file at once with its permissions kept, so xscreensaver never reads half
// a file. Throws ToolError when it cannot.
void RegisterProgram(const std::string& settingsPath, const std::string& entry);
