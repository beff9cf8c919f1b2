#pragma once

#include "framework/native/native_types.h"
#include "framework/wnd_class.h"

// The standard arrow and cursors read from the program's resources.
constexpr int IDC_ARROW = 32512;

// A cursor: the standard arrow, or an image with its hot spot. The window
// system's cursor is made from it on first use.
struct CursorObject {
    bool standard = false;
    IconObject image;
    POINT hotSpot{};
    native::Cursor native = 0;
};

// The system cursor; IDC_ARROW is the only one the programs use.
HCURSOR LoadStandardCursor(int id);
// A cursor resource of the program (a .cur file); null when it is missing
// or unreadable.
HCURSOR LoadCursorResource(UINT id);

// The window system's cursor of a cursor object, made on first use; 0 for
// none or without a display.
native::Cursor NativeCursor(HCURSOR cursor);
