/*
 * Reads and writes a connection's socket against deadlines. NextRequest must come before each
 * request: it starts the head's deadline and resets the search for the head's end. read serves
 * bytes from a buffer and shows them to Watch, which swaps the head's deadline for the body's; the
 * first write starts the answer's. Waiting goes through WaitFor, which polls in short slices so
 * that a stopped server is noticed.
 */
#include "tools/editor/server/deadline_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <algorithm>
#include <cerrno>

namespace {

// How often a wait looks whether the server still runs.
constexpr std::chrono::milliseconds kLookEvery{100};

void AddressText(const sockaddr_in& address, std::string& ip, int& port)
{
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
}

}  // namespace

DeadlineStream::DeadlineStream(int socket, Limits limits, std::function<bool()> running)
    : m_socket(socket), m_limits(limits), m_running(std::move(running))
{
}

bool DeadlineStream::NextRequest(std::chrono::milliseconds idle)
{
    // Bytes left in the buffer may already begin the next request, so there is nothing to wait
    // for. An idle wait that runs out leaves CutOff() true.
    if (m_bufferedAt == m_bufferedEnd && !WaitFor(POLLIN, Clock::now() + idle)) {
        return false;
    }
    m_readDeadline = Clock::now() + m_limits.head;
    m_inHead = true;
    m_headEndMatched = 0;
    m_answering = false;
    m_cutOff = false;
    return true;
}

bool DeadlineStream::WaitFor(short events, Clock::time_point deadline) const
{
    for (;;) {
        if (!m_running()) {
            return false;
        }
        // Rounded down to whole milliseconds: less than one left counts as time out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            m_cutOff = true;
            return false;
        }
        pollfd wait{m_socket, events, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::min(left, kLookEvery).count()));
        // An error or hang-up also counts as ready; the recv or send that follows reports it.
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool DeadlineStream::is_readable() const
{
    return m_bufferedAt < m_bufferedEnd || WaitFor(POLLIN, m_readDeadline);
}

bool DeadlineStream::is_writable() const
{
    // Does not poll the socket, and before the first write there is no answer deadline to check.
    return m_running() && (!m_answering || Clock::now() < m_answerDeadline);
}

ssize_t DeadlineStream::read(char* bytes, size_t size)
{
    if (m_bufferedAt == m_bufferedEnd) {
        if (!WaitFor(POLLIN, m_readDeadline)) {
            return -1;
        }
        const ssize_t count = recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
        if (count <= 0) {
            return count;
        }
        m_bufferedAt = 0;
        m_bufferedEnd = static_cast<size_t>(count);
    }
    const size_t count = std::min(size, m_bufferedEnd - m_bufferedAt);
    std::copy_n(m_buffer.data() + m_bufferedAt, count, bytes);
    m_bufferedAt += count;
    // Watched as handed out, not as received, so bytes of a later request still in the buffer do
    // not disturb this one's head.
    Watch(bytes, count);
    return static_cast<ssize_t>(count);
}

void DeadlineStream::Watch(const char* bytes, size_t size)
{
    static const char kHeadEnd[] = "\r\n\r\n";
    for (size_t i = 0; i < size && m_inHead; ++i) {
        if (bytes[i] == kHeadEnd[m_headEndMatched]) {
            ++m_headEndMatched;
        } else {
            // A stray \r may begin a new match: after \r\n\r, another \r leaves 1 matched, not 0.
            m_headEndMatched = bytes[i] == '\r' ? 1 : 0;
        }
        if (m_headEndMatched == 4) {
            m_inHead = false;
            m_readDeadline = Clock::now() + m_limits.body;
        }
    }
}

ssize_t DeadlineStream::write(const char* bytes, size_t size)
{
    // Set once per request, so an answer sent in many writes shares one deadline.
    if (!m_answering) {
        m_answering = true;
        m_answerDeadline = Clock::now() + m_limits.answer;
    }
    size_t sent = 0;
    while (sent < size) {
        if (!WaitFor(POLLOUT, m_answerDeadline)) {
            return -1;
        }
        // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE that could end the
        // process.
        const ssize_t count = send(m_socket, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return -1;
        }
        sent += static_cast<size_t>(count);
    }
    return static_cast<ssize_t>(sent);
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
    AddressText(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
    AddressText(address, ip, port);
}
