/*
 * Makes the editor's access token and checks what a request presents: its token and its Host
 * header. The functions share no state; the caller keeps the token and passes it back for
 * comparison.
 */
#include "tools/editor/server/access_check.h"

#include "tools/common/tool_error.h"

#include <sys/random.h>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kTokenBytes = 16;

}  // namespace

std::string NewAccessToken()
{
    uint8_t bytes[kTokenBytes];
    size_t filled = 0;
    while (filled < kTokenBytes) {
        const ssize_t got = getrandom(bytes + filled, kTokenBytes - filled, 0);
        // A signal may interrupt the call before it delivers bytes; a short count just leads to
        // another round.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw ToolError(std::string("cannot get random bytes for the access token (") + std::strerror(errno) + ")");
        }
        filled += static_cast<size_t>(got);
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string token;
    for (uint8_t byte : bytes) {
        // High half first: the byte 0xA7 becomes "a7".
        token += kDigits[byte >> 4];
        token += kDigits[byte & 15];
    }
    return token;
}

bool SameToken(std::string_view given, std::string_view token)
{
    if (given.size() != token.size()) {
        return false;
    }
    // Gathers the differing bits of every position, with no early exit.
    unsigned char difference = 0;
    for (size_t i = 0; i < token.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ token[i]);
    }
    return difference == 0;
}

bool AllowedHost(std::string_view host, int port)
{
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}
