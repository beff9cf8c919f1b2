#pragma once

#include "framework/wnd_class.h"

namespace x11 {

// The X cursor of a cursor object, created on first use; 0 for none.
unsigned long NativeCursor(HCURSOR cursor);

}  // namespace x11
