#pragma once

#include "tools/editor/api_support.h"

#include <httplib.h>

// The editor's API, one group of routes per file (docs/editor.md).
void AddShowRoutes(httplib::Server& server, EditorSession& session);     // GET and PUT /api/show, POST /api/save
void AddFrameRoutes(httplib::Server& server, EditorSession& session);    // GET /api/frame, /api/playlist
void AddPictureRoutes(httplib::Server& server, EditorSession& session);  // GET /api/picture
void AddMeshRoutes(httplib::Server& server, EditorSession& session);     // GET /api/mesh
void AddSuggestRoutes(httplib::Server& server, EditorSession& session);  // GET /api/suggest
