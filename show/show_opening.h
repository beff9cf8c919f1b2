#pragma once

#include "show/panel_style.h"
#include "show/payload_reader.h"
#include "show/show.h"

#include <string>

// How opening a show went.
enum class ShowOpening {
    Read,          // the show is read
    FileUnusable,  // the file cannot be opened
    NotAShow,      // the file holds no show that can be read
};

// How opening a show went and, when it failed, why: one line naming the file
// and what the user can do about it.
struct OpenedShow {
    ShowOpening outcome = ShowOpening::Read;
    std::string reason;
};

// Why the file cannot be opened as a show file: one line naming it, empty
// when it can. Only regular files are opened, without waiting: a pipe, a
// folder or a device is refused.
std::string ShowFileProblem(const char* path);

// Opens `path` with `reader`, which stays open, and reads its show into
// `show` (with the panel record into `panel` when given, as the player reads
// it): when `ownProgram`, the payload at the offset recorded in this
// program, else the payload wherever the file holds one.
OpenedShow OpenShow(PayloadReader& reader, const char* path, bool ownProgram, Show& show, PanelStyle* panel);
