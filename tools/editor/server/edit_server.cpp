/*
 * Serves the editor's page and API over HTTP on the loopback address. The constructor sets limits,
 * headers, checks and routes; then Bind must succeed before Run, because Run listens on the bound
 * socket and the Host check compares with m_port. Each request passes Refused and Malformed before
 * routing, then the page or a Serialized handler answers. Errors left without a body get a JSON
 * one from the error handler.
 */
#include "tools/editor/server/edit_server.h"

#include "tools/common/tool_error.h"
#include "tools/editor/server/access_check.h"
#include "tools/editor/server/api_routes.h"
#include "tools/editor/server/editor_page.h"
#include "tools/editor/server/escaped_text.h"

#include <sys/socket.h>
#include <cerrno>
#include <cstring>

namespace {

// The largest request body: a description with its key points is far smaller.
constexpr size_t kLargestBody = 4 * 1024 * 1024;

// Nothing is kept or guessed by the browser; the page runs only its own
// inline script and style and talks only to this server.
const httplib::Headers kResponseHeaders = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"Content-Security-Policy",
     "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src 'self' data: blob:; "
     "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
};

// Carries the token for requests that do not have it in the query; PUT and POST have no other way.
const char kTokenHeader[] = "X-Showtool-Token";

}  // namespace

// m_session keeps a reference to the state, so the state must outlive this server.
EditServer::EditServer(EditorState& state, std::string token) : m_session{state, {}}, m_token(std::move(token))
{
    // The port is ours alone: without the library's SO_REUSEPORT, a port in
    // use is refused instead of shared with another server.
    m_server.set_socket_options([](int socket) {
        // SO_REUSEADDR still allows a restart while old connections of the port linger in
        // TIME_WAIT.
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    m_server.set_default_headers(kResponseHeaders);
    m_server.set_payload_max_length(kLargestBody);
    m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Handled ends the request here. Refused comes first, so a request without the token gets
        // 403 whatever else is wrong with it.
        return Refused(request, response) || Malformed(request, response) ? httplib::Server::HandlerResponse::Handled
                                                                          : httplib::Server::HandlerResponse::Unhandled;
    });
    m_server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        // A refusal already sent through SendError keeps its own message.
        if (!response.body.empty()) {
            return;
        }
        if (response.status == 413) {
            SendError(response, 413, "the request body is larger than " + std::to_string(kLargestBody) + " bytes");
        } else if (response.status == 404) {
            SendError(response, 404, "no such page or call: " + request.method + " " + request.path);
        } else {
            SendError(response, response.status, "the request cannot be answered");
        }
    });
    AddRoutes();
}

int EditServer::Bind(int port)
{
    // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
    errno = 0;
    // Port 0 asks the system for a free port, which m_port then holds; a failed bind to a given
    // port gives -1.
    m_port =
        port == 0 ? m_server.bind_to_any_port("127.0.0.1") : (m_server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        // Saved at once, since building the strings below may change errno.
        const int error = errno;
        const std::string reason = error == EACCES       ? "ports below 1024 are for privileged programs"
                                   : error == EADDRINUSE ? "the port is in use"
                                   : error != 0          ? std::strerror(error)
                                                         : "is the port in use?";
        throw ToolError("cannot listen on 127.0.0.1" + (port == 0 ? std::string() : ":" + std::to_string(port)) + " (" +
                        reason + ")");
    }
    return m_port;
}

void EditServer::Run()
{
    m_server.listen_after_bind();
}

void EditServer::Stop()
{
    m_server.Stop();
}

bool EditServer::Refused(const httplib::Request& request, httplib::Response& response) const
{
    // The port must match too: with m_port 8080, localhost:8081 or a bare localhost is refused.
    if (!AllowedHost(request.get_header_value("Host"), m_port)) {
        SendError(response, 403,
                  "the editor answers only requests to 127.0.0.1:" + std::to_string(m_port) +
                      " or localhost:" + std::to_string(m_port));
        return true;
    }
    // A GET with a token in its query is judged by that alone, even when the header holds the
    // right one. Other methods must use the header.
    const bool viaQuery = request.method == "GET" && request.has_param("token");
    const std::string given = viaQuery ? request.get_param_value("token") : request.get_header_value(kTokenHeader);
    if (!SameToken(given, m_token)) {
        SendError(response, 403,
                  "the editor answers only with its token: the address it printed (?token=...) or the header " +
                      std::string(kTokenHeader));
        return true;
    }
    return false;
}

bool EditServer::Malformed(const httplib::Request& request, httplib::Response& response)
{
    // A length that is no number is refused before the body is read, and
    // the connection closed after the answer: no body is waited for.
    const std::string length = request.get_header_value("Content-Length");
    // Nineteen digits always fit in an unsigned 64-bit number, whose largest value has twenty. An
    // empty value is refused too, while a request without the header passes.
    if (request.has_header("Content-Length") &&
        (length.empty() || length.size() > 19 || length.find_first_not_of("0123456789") != std::string::npos)) {
        response.set_header("Connection", "close");
        SendError(response, 400, "Content-Length must be a whole number of bytes, not \"" + length + "\"");
        return true;
    }
    if (!IsUtf8(request.path)) {
        SendError(response, 400, "the request's path is not UTF-8: " + request.path);
        return true;
    }
    for (const auto& [name, value] : request.params) {
        if (!IsUtf8(name) || !IsUtf8(value)) {
            SendError(response, 400, "the request's query is not UTF-8: " + name + "=" + value);
            return true;
        }
    }
    return false;
}

void EditServer::AddRoutes()
{
    // Needs no Serialized, as it touches no session state; the token is still checked before
    // routing.
    m_server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(EditorPage(), "text/html; charset=utf-8");
    });
    // Serialized keeps a reference to m_session, so this object must stay in place while the
    // server runs. A path that is not listed here ends in the error handler as a 404.
    m_server.Get("/api/terms", Serialized(m_session, GetTerms));
    m_server.Get("/api/show", Serialized(m_session, GetShow));
    m_server.Put("/api/show", Serialized(m_session, PutShow));
    m_server.Post("/api/save", Serialized(m_session, PostSave));
    m_server.Get("/api/playlist", Serialized(m_session, GetPlaylist));
    m_server.Get("/api/frame", Serialized(m_session, GetFrame));
    m_server.Get("/api/picture", Serialized(m_session, GetPicture));
    m_server.Get("/api/sides", Serialized(m_session, GetSides));
    m_server.Get("/api/photos", Serialized(m_session, GetPhotos));
    m_server.Get("/api/thumbnail", Serialized(m_session, GetThumbnail));
    m_server.Get("/api/mesh", Serialized(m_session, GetMesh));
    m_server.Get("/api/suggest", Serialized(m_session, GetSuggest));
}
