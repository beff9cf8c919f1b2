#pragma once

#include "base/win_types.h"

// A modal message box drawn by the framework: the text, a warning sign for
// MB_ICONWARNING, and an OK button; Enter, Escape and the close box close
// it. Without a display the message goes to standard error. Returns IDOK.
int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType);
