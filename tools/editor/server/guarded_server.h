#pragma once

#include <httplib.h>

#include <sys/types.h>
#include <atomic>
#include <map>
#include <mutex>

// The HTTP library's server made safe against slow and idle clients: a
// worker for every connection it keeps, at most a few connections for
// each local user (the others of that user are closed at once), and
// requests and answers read and written under deadlines (DeadlineStream)
// that also end as soon as the server stops.
class GuardedServer : public httplib::Server {
public:
    // Connections kept at once, over all users; more wait for a worker.
    static constexpr size_t kWorkers = 64;
    // Connections kept at once for one local user.
    static constexpr int kConnectionsPerUser = 16;

    GuardedServer();

    // After binding: lets many connections wait to be accepted (the library
    // asks for 5), so that a burst of them is not made to try again later.
    void AllowWaitingConnections();
    // Stops the server: every connection ends within a moment, whatever its
    // client does. May be called from any thread.
    void Stop();

private:
    bool process_and_close_socket(int socket) override;
    // Whether another connection of `user` may be kept; Release gives it back.
    bool Take(uid_t user);
    void Release(uid_t user);

    std::atomic<bool> m_stopping = false;
    std::mutex m_mutex;
    std::map<uid_t, int> m_kept;  // connections kept, by user
};
