#pragma once

#include "base/win_types.h"

constexpr UINT SPI_GETWORKAREA = 48;
constexpr UINT SPI_SETSCREENSAVERRUNNING = 97;

// SPI_GETWORKAREA: the RECT at pvParam becomes the part of the screen for
// windows, the screen less the window manager's panels; FALSE without a
// display. SPI_SETSCREENSAVERRUNNING tells whether a screen saver runs: X
// keeps no such flag, so there is nothing to do.
BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
