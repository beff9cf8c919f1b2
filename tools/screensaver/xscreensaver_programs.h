#pragma once

#include <string>

// The list of programs in xscreensaver's settings file (~/.xscreensaver),
// edited as text so that everything else in the file stays as it was.

// The list entry for our saver at an absolute path: it draws with OpenGL
// into the window xscreensaver lends it. Throws ToolError for a path the
// list cannot hold (quotes, backslashes, control characters).
std::string SaverProgramEntry(const std::string& saverPath);

// The settings with the entry enabled in the programs list: a disabled copy
// of it (written with a leading '-') is enabled, else the entry goes first
// in the list and `selected:` moves along so that it keeps the saver it
// chose, else a new list goes at the end. Unchanged when the list holds the
// entry enabled already.
std::string AddProgramEntry(const std::string& settings, const std::string& entry);
