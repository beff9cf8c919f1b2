#include "tools/editor/server/peer_user.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// An IPv4 address and port as /proc/net/tcp writes them: the address's
// 32 bits in the machine's order, then the port, both in hexadecimal.
std::string ListedAddress(const sockaddr_in& address)
{
    char text[32];
    std::snprintf(text, sizeof text, "%08X:%04X", static_cast<unsigned>(address.sin_addr.s_addr),
                  static_cast<unsigned>(ntohs(address.sin_port)));
    return text;
}

}  // namespace

std::optional<uid_t> PeerUser(int socket)
{
    sockaddr_in peer{};
    sockaddr_in own{};
    socklen_t peerSize = sizeof peer;
    socklen_t ownSize = sizeof own;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&own), &ownSize) != 0 || peer.sin_family != AF_INET) {
        return std::nullopt;
    }
    // The peer's end: its local address is our remote one, and the other way round.
    const std::string local = ListedAddress(peer);
    const std::string remote = ListedAddress(own);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the column names
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot;
        std::string listedLocal;
        std::string listedRemote;
        std::string state;
        std::string queues;
        std::string timer;
        std::string retransmits;
        long uid = -1;
        fields >> slot >> listedLocal >> listedRemote >> state >> queues >> timer >> retransmits >> uid;
        if (fields && listedLocal == local && listedRemote == remote) {
            return static_cast<uid_t>(uid);
        }
    }
    return std::nullopt;
}
