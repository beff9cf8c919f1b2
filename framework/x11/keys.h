#pragma once

#include "base/win_types.h"

namespace x11 {

// The virtual-key code of an X key symbol (unshifted); 0 for keys the
// programs never see.
UINT VirtualKey(unsigned long keysym);

}  // namespace x11
