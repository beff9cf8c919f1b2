#pragma once

#include "framework/win_types.h"

constexpr UINT SPI_SETSCREENSAVERRUNNING = 97;

// Tells the platform whether a screen saver runs. X keeps no such flag, so
// there is nothing to do.
inline BOOL SystemParametersInfoA(UINT, UINT, void*, UINT)
{
    return TRUE;
}
