/*
 * Wraps the API handlers and gives them their shared means of reading numbers and sending JSON.
 * Serialized runs one handler at a time under the session's lock and maps what it throws to a
 * status; SendError passes through ErrorJson and SendJson, so refusals and results leave by the
 * same way.
 */
#include "tools/editor/server/api_support.h"

#include "tools/common/tool_error.h"
#include "tools/editor/model/not_in_show.h"
#include "tools/editor/server/answer_json.h"

#include <charconv>

httplib::Server::Handler Serialized(EditorSession& session, ApiHandler handler)
{
    return [&session, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        // Held until the answer is filled in, since handlers use references into the state.
        const std::lock_guard<std::mutex> lock(session.mutex);
        try {
            handler(session.state, request, response);
        } catch (const ApiError& error) {
            SendError(response, error.status, error.message, error.pointer);
        } catch (const NotInShow& error) {
            SendError(response, 404, error.what());
        } catch (const FieldError& error) {
            SendError(response, 400, error.what(), error.Pointer());
        } catch (const ToolError& error) {
            SendError(response, 400, error.what());
        } catch (const std::bad_alloc&) {
            SendError(response, 500, "out of memory");
        }
    };
}

void SendJson(httplib::Response& response, const Json& body, int status)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void SendError(httplib::Response& response, int status, const std::string& message, const std::string& pointer)
{
    SendJson(response, ErrorJson(message, pointer), status);
}

int32_t QueryNumber(const httplib::Request& request, const std::string& name, int32_t lowest, int32_t highest,
                    int outOfRange)
{
    const std::string range = std::to_string(lowest) + ".." + std::to_string(highest);
    if (!request.has_param(name.c_str())) {
        throw ApiError{400, "give " + name + "=N, a whole number " + range, ""};
    }
    const std::string text = request.get_param_value(name.c_str());
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so "12x" is caught by the end not
    // being reached.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw ApiError{400, name + " must be a whole number " + range + ", not \"" + text + "\"", ""};
    }
    // The number is read as 64 bits, so 3000000000 gets here and is refused as out of range
    // instead of wrapping in the cast.
    if (number < lowest || number > highest) {
        throw ApiError{outOfRange, name + " must be " + range + ", not " + text, ""};
    }
    return static_cast<int32_t>(number);
}
