#include "tools/editor/server/guarded_server.h"

#include "tools/editor/server/deadline_stream.h"
#include "tools/editor/server/peer_user.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

// A request's head must come within this of its first byte, its body
// within this of the head's end, and an answer be taken within this of its
// first byte: a browser on this machine needs a tiny part of it.
const DeadlineStream::Limits kLimits = {milliseconds(10000), milliseconds(10000), milliseconds(30000)};
// How long a connection may wait idle for its next request.
constexpr milliseconds kIdle{5000};
// Requests one connection may make.
constexpr size_t kRequestsPerConnection = 100;
// The user of a connection whose other end is not listed.
constexpr uid_t kUnknownUser = static_cast<uid_t>(-1);

}  // namespace

GuardedServer::GuardedServer()
{
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // What the answers' Keep-Alive header says.
    set_keep_alive_max_count(kRequestsPerConnection);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(kIdle).count());
}

void GuardedServer::AllowWaitingConnections()
{
    ::listen(svr_sock_, SOMAXCONN);
}

void GuardedServer::Stop()
{
    m_stopping = true;
    stop();
}

bool GuardedServer::process_and_close_socket(int socket)
{
    const uid_t user = PeerUser(socket).value_or(kUnknownUser);
    bool served = false;
    if (Take(user)) {
        DeadlineStream stream(socket, kLimits, [this] { return !m_stopping; });
        for (size_t count = 1; count <= kRequestsPerConnection && stream.NextRequest(kIdle); ++count) {
            bool closed = false;
            served = process_request(stream, count == kRequestsPerConnection, closed, nullptr);
            // A request cut off by its deadline ends the connection: what
            // is left of it is no next request.
            if (!served || closed || stream.CutOff()) {
                break;
            }
        }
        Release(user);
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return served;
}

bool GuardedServer::Take(uid_t user)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    int& kept = m_kept[user];
    if (kept >= kConnectionsPerUser) {
        return false;
    }
    ++kept;
    return true;
}

void GuardedServer::Release(uid_t user)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_kept[user] == 0) {
        m_kept.erase(user);
    }
}
