#pragma once

// How bitmaps reach X windows.
namespace x11 {

// Whether the X server offers shared-memory images (used when it does).
bool UsesSharedMemory();

}  // namespace x11
