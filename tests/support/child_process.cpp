#include "tests/support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Opens `path` as standard stream `fd` of the child; nothing for an empty path.
void Redirect(const std::string& path, int fd, int flags)
{
    if (path.empty()) {
        return;
    }
    const int file = open(path.c_str(), flags, 0600);
    if (file >= 0 && file != fd) {
        dup2(file, fd);
        close(file);
    }
}

int ExitStatus(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

pid_t StartChild(const std::vector<std::string>& command, const ChildStreams& streams)
{
    // Everything the child needs is made before fork: after it, only calls
    // that are safe in a copy of a threaded process.
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const bool sharedFile = !streams.out.empty() && streams.out == streams.err;
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    Redirect(streams.in, 0, O_RDONLY);
    if (streams.outFd >= 0) {
        dup2(streams.outFd, 1);
    } else {
        Redirect(streams.out, 1, O_WRONLY | O_CREAT | O_TRUNC);
    }
    if (sharedFile) {
        dup2(1, 2);
    } else {
        Redirect(streams.err, 2, O_WRONLY | O_CREAT | O_TRUNC);
    }
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != streams.keepFd) {
            close(fd);
        }
    }
    execvp(argv[0], argv.data());
    _exit(127);
}

int WaitChild(pid_t pid, int timeoutMs)
{
    int status = 0;
    if (timeoutMs < 0) {
        return waitpid(pid, &status, 0) == pid ? ExitStatus(status) : -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ExitStatus(status);
}

void StopChild(pid_t pid)
{
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    if (WaitChild(pid, 1000) < 0) {
        KillChild(pid);
    }
}

void KillChild(pid_t pid)
{
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
