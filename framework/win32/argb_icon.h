#pragma once

#include "framework/native/native_types.h"

#include <windows.h>

// Window icons and cursors from top-down ARGB pixels.
namespace win32 {

// An icon, or a cursor with its hot spot; null for an empty image or when
// it cannot be made.
HICON CreateArgbIcon(const native::ArgbImage& image);
HCURSOR CreateArgbCursor(const native::ArgbImage& image, native::Point hotSpot);

}  // namespace win32
