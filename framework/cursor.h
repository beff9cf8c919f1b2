#pragma once

#include "framework/wnd_class.h"

// The standard arrow and cursors read from the program's resources.
constexpr int IDC_ARROW = 32512;

// The system cursor; IDC_ARROW is the only one the programs use.
HCURSOR LoadStandardCursor(int id);
// A cursor resource of the program (a .cur file); null when it is missing
// or unreadable.
HCURSOR LoadCursorResource(UINT id);
