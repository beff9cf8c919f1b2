#pragma once

#include <sys/types.h>
#include <optional>

// The local user whose program holds the other end of a TCP connection to
// 127.0.0.1, as the kernel lists that end in /proc/net/tcp; empty when it
// is not listed (it closed already).
std::optional<uid_t> PeerUser(int socket);
