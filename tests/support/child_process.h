#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

// Where a started program's standard streams go. An empty path keeps the
// test's own stream; otherwise the file is made or emptied ("/dev/null"
// drops the stream), and the same path for output and error gathers both
// in one file.
struct ChildStreams {
    std::string in;
    std::string out;
    std::string err;
    // Instead of `out`: this descriptor, such as a pipe's end.
    int outFd = -1;
    // One more descriptor the program keeps; every other one past standard
    // error is closed in it.
    int keepFd = -1;
};

// Starts command[0] (looked up in PATH when it names no folder) with the
// rest as its arguments, in this environment; -1 when it cannot be started.
pid_t StartChild(const std::vector<std::string>& command, const ChildStreams& streams = {});

// Waits for the child's end and answers its exit status, 128 + the signal
// when a signal ended it; -1 when it still runs after timeoutMs (a negative
// timeoutMs waits as long as it takes).
int WaitChild(pid_t pid, int timeoutMs = -1);

// Ends a child: SIGTERM, then SIGKILL when it does not go within a second.
void StopChild(pid_t pid);

// Ends a child at once with SIGKILL, as a crash does.
void KillChild(pid_t pid);
