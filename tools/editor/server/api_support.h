#pragma once

#include "tools/common/json_fields.h"
#include "tools/editor/model/editor_state.h"

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// The editor's state and the lock that serialises the requests on it.
struct EditorSession {
    EditorState& state;
    std::mutex mutex;
};

// A refused request: its status and the message of {"error": ...}, and the
// JSON pointer of the description's field it concerns, when known.
struct ApiError {
    int status;
    std::string message;
    std::string pointer;
};

// One request on the state; throws ApiError, NotInShow for something the
// show does not have (404), or ToolError for a refusal of the description
// (400).
using ApiHandler =
    std::function<void(EditorState& state, const httplib::Request& request, httplib::Response& response)>;

// The handler run under the session's lock, its refusals answered as
// {"error": "...", "path": "..."}.
httplib::Server::Handler Serialized(EditorSession& session, ApiHandler handler);

void SendJson(httplib::Response& response, const Json& body, int status = 200);
void SendError(httplib::Response& response, int status, const std::string& message, const std::string& pointer = "");

// The whole number the query parameter gives, lowest..highest; throws
// ApiError 400 for a missing parameter, anything but plain decimal digits
// (a minus sign allowed), and with `outOfRange` for a number outside the
// range.
int32_t QueryNumber(const httplib::Request& request, const std::string& name, int32_t lowest, int32_t highest,
                    int outOfRange = 400);
