#pragma once

#include "base/win_types.h"

#include <cstddef>
#include <string>
#include <vector>

// A dialog described as data: caption, size, font and controls. Dialog
// templates are resource files of this text form, one item per line:
//
//   caption "Settings"
//   size 160 121                       (dialog units)
//   font 8 400 1 "MS Shell Dlg"        (points, weight, character set, face)
//   pushbutton 1 55 90 50 14 default "OK"
//   checkbox 1005 16 63 132 10 "Use &hardware"
//   text 1000 7 39 146 21 "first line\nsecond line"
//   text 379 49 13 99 8 noprefix "Version 1.0."
//   icon -1 7 7 21 20 128              (icon resource number)
//
// Lines starting with '#' are comments.
struct DialogControl {
    enum class Kind { PushButton, CheckBox, StaticText, StaticIcon };
    Kind kind = Kind::StaticText;
    int id = -1;
    RECT rect{};  // left, top, right, bottom
    std::string text;
    int icon = 0;
    bool defaultButton = false;
    bool noPrefix = false;
};

struct DialogTemplate {
    std::string caption;
    int cx = 0;
    int cy = 0;
    int pointSize = 8;
    int weight = 400;
    int charSet = 1;
    std::string face;
    // Sizes and positions in pixels rather than dialog units.
    bool inPixels = false;
    std::vector<DialogControl> controls;
};

// The warning sign the framework draws itself (the message box's icon).
constexpr int kWarningIcon = 32515;

// False for text that is not a well-formed template.
bool ParseDialogTemplate(const char* text, size_t size, DialogTemplate* out);

// The dialog template resource of that number; false when it is missing or
// malformed.
bool LoadDialogTemplate(UINT id, DialogTemplate* out);
