/*
 * Wraps one blocking TCP socket whose descriptor is -1 when the connection failed; the other
 * methods check for that before they touch the socket. AnswerStatus reads the status out of text
 * that Receive returned.
 */
#include "tests/support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <cstdlib>

RawConnection::RawConnection(int port)
{
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A connection not accepted within a few seconds is not open.
    const timeval limit{5, 0};
    if (m_fd >= 0) {
        // On Linux this limit also covers connect, so it has to be set before it. It stays in
        // force for Send, which fails when the other side takes nothing for 5 seconds.
        setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    if (m_fd >= 0 && connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(m_fd);
        m_fd = -1;
    }
}

RawConnection::~RawConnection()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool RawConnection::Send(const std::string& bytes)
{
    size_t sent = 0;
    while (m_fd >= 0 && sent < bytes.size()) {
        // May take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed connection
        // into an error instead of a SIGPIPE that would end the test.
        const ssize_t count = send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return m_fd >= 0;
}

std::string RawConnection::Receive(int quietMilliseconds)
{
    std::string received;
    pollfd wait{m_fd, POLLIN, 0};
    char buffer[4096];
    while (m_fd >= 0 && poll(&wait, 1, quietMilliseconds) == 1) {
        const ssize_t count = recv(m_fd, buffer, sizeof buffer, 0);
        if (count <= 0) {
            break;
        }
        received.append(buffer, static_cast<size_t>(count));
    }
    return received;
}

bool RawConnection::ClosedWithin(int milliseconds)
{
    pollfd wait{m_fd, POLLIN, 0};
    char buffer[4096];
    while (m_fd >= 0 && poll(&wait, 1, milliseconds) == 1) {
        // Bytes that arrive before the close are thrown away, so call Receive first if they
        // matter. A reset counts as closed too.
        if (recv(m_fd, buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
    return false;
}

int AnswerStatus(const std::string& answer)
{
    const std::string prefix = "HTTP/1.1 ";
    // The prefix has 9 characters, so an answer needs at least 12: "HTTP/1.1 40" gives 0.
    if (answer.rfind(prefix, 0) != 0 || answer.size() < prefix.size() + 3) {
        return 0;
    }
    return std::atoi(answer.substr(prefix.size(), 3).c_str());
}
