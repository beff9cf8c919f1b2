#pragma once

#include "tools/editor/server/api_support.h"
#include "tools/editor/server/guarded_server.h"

#include <httplib.h>

#include <string>

// The editor's web server on 127.0.0.1: the page and the API, answered
// only to requests that carry the token and name the server's own address.
class EditServer {
public:
    EditServer(EditorState& state, std::string token);

    // Binds to 127.0.0.1:port (0: any free port) and answers the port.
    // Throws ToolError.
    int Bind(int port);
    // Serves until Stop.
    void Run();
    // May be called from any thread.
    void Stop();

private:
    void AddRoutes();
    // Refuses a request from elsewhere or without the token (403).
    bool Refused(const httplib::Request& request, httplib::Response& response) const;
    // Refuses, with the reason, a path or query that is not UTF-8 (400)
    // and a body announced of no whole length (400).
    static bool Malformed(const httplib::Request& request, httplib::Response& response);

    EditorSession m_session;
    std::string m_token;
    int m_port = 0;
    GuardedServer m_server;
};
