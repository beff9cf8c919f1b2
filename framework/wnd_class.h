#pragma once

#include "base/win_types.h"

#include <cstdint>
#include <string>
#include <vector>

// Cursors, icons and brushes are small framework objects handed around by
// pointer, like the handles of the original platform.
struct CursorObject;
using HCURSOR = CursorObject*;

struct IconObject {
    // Largest image of the icon, rows top-down, 0xAARRGGBB per pixel.
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};
using HICON = const IconObject*;

struct BrushObject {
    COLORREF color = 0;
};
using HBRUSH = const BrushObject*;

constexpr int BLACK_BRUSH = 4;
constexpr int WHITE_BRUSH = 0;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_WINDOW = 5;
HBRUSH GetStockObject(int brush);
HBRUSH GetSysColorBrush(int index);
COLORREF GetSysColor(int index);

// A registered window class: class styles, cursor, background and icon.
struct WndClass {
    std::string name;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

// Registers (or finds) the class with these attributes and gives its name.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                HICON hIcon = nullptr);
// The class of that name, or null.
WndClass* FindWndClass(const char* name);

// Changes the cursor or the icon of a window's class; every window of that
// class shows the change.
constexpr int GCL_HCURSOR = -12;
constexpr int GCL_HICON = -14;
uintptr_t SetClassLong(HWND hWnd, int nIndex, uintptr_t value);
