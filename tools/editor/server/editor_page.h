#pragma once

#include <string>

// The editor's page in one piece: index.html with the contents of
// editor.css in place of its line "<!-- editor.css -->" and the modules of
// its script, one after the other, in place of "<!-- editor.js -->".
std::string EditorPage();
