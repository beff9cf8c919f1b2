/*
 * Runs Xvfb as a child process: the constructor forks it and blocks until its display number comes
 * back over a pipe, and Kill ends and reaps it.
 */
#include "tests/saver/own_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

OwnXServer::OwnXServer(int depth)
{
    int ready[2];
    if (pipe(ready) != 0) {
        return;
    }
    const std::string fd = std::to_string(ready[1]);
    const std::string screen = "640x480x" + std::to_string(depth);
    m_pid = fork();
    if (m_pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        close(ready[0]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a child that exits early leaves no writer, so read
    // returns 0 and the name stays empty without the ten-second wait.
    close(ready[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (!number.empty()) {
        m_name = ":" + number;
    }
}

OwnXServer::~OwnXServer()
{
    Kill();
}

void OwnXServer::Kill()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        // Makes the destructor's Kill do nothing after an explicit one.
        m_pid = -1;
    }
}
