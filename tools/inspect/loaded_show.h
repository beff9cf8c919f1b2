#pragma once

#include "show/panel_style.h"
#include "show/show.h"

#include <cstdint>
#include <memory>
#include <string>

// A show read from a file that holds a payload: a bare payload, a program of
// ours with a show appended, or a show executable of the original platform.
struct LoadedShow {
    int32_t version = 0;
    Show show;
    std::unique_ptr<PanelStyle> panel;  // empty when the payload has no panel record
};

// Reads the payload of a file with the programs' own reader: as the player
// reads it, and when that fails for want of a panel record, as the screen
// saver reads it. Throws ToolError "PATH: what is wrong".
std::unique_ptr<LoadedShow> LoadShow(const std::string& path);

// The bytes of a whole file. Throws ToolError.
std::string ReadFileBytes(const std::string& path);
