#pragma once

#include "show/panel_style.h"
#include "show/payload_reader.h"
#include "show/show.h"

// How opening a show went.
enum class ShowOpening {
    Read,          // the show is read
    FileUnusable,  // the file cannot be opened
    NotAShow,      // the file holds no show that can be read
};

// Opens `path` with `reader`, which stays open, and reads its show into
// `show` (with the panel record into `panel` when given, as the player reads
// it): when `ownProgram`, the payload at the offset recorded in this
// program, else the payload wherever the file holds one.
ShowOpening OpenShow(PayloadReader& reader, const char* path, bool ownProgram, Show& show, PanelStyle* panel);
