#pragma once

#include <cstdint>

// A full-screen window that must see every key and click, even where no
// window manager gives it the focus: it takes the keyboard and the pointer
// of the display and hides the pointer. Grabs end with ReleaseInputGrab, or
// by themselves when the window goes away or the program ends.
namespace framework {

// False while the window is not shown yet or when another program holds a grab.
bool GrabInput(uintptr_t window);
void ReleaseInputGrab();

}  // namespace framework
