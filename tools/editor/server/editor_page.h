#pragma once

#include <string>

// The editor's page in one piece: index.html with the contents of
// editor.css and editor.js in place of its lines "<!-- editor.css -->" and
// "<!-- editor.js -->".
std::string EditorPage();
