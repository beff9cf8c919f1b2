/*
 * Starts the editor as a child with its standard output on a pipe and its standard error in a
 * temporary file, then takes port and token from the first line. If the line does not match, the
 * port stays 0 and m_client null, so Started() has to be checked before Client() is used. Stop()
 * ends the child and loads the error text; the destructor deletes the file behind it.
 */
#include "tests/tools/editor_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

extern char** environ;

namespace {

// What a slow, loaded machine may take to start the editor.
constexpr int kStartMilliseconds = 60000;

// The first line from the pipe, or what came before it closed or the time ran out.
std::string ReadFirstLine(int fd)
{
    std::string line;
    char c = 0;
    pollfd wait{fd, POLLIN, 0};
    // The time limit covers the wait for each byte, not for the whole line. When the pipe closes,
    // read returns 0 and the loop ends.
    while (poll(&wait, 1, kStartMilliseconds) == 1 && read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

}  // namespace

EditorProcess::EditorProcess(const std::string& description)
{
    char pattern[] = "/tmp/showtool-edit-err-XXXXXX";
    const int errFd = mkstemp(pattern);
    m_errPath = pattern;
    int out[2];
    if (errFd < 0 || pipe(out) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = SHOWTOOL;
    std::string command = "edit";
    std::string path = description;
    std::string noBrowser = "--no-browser";
    char* argv[] = {program.data(), command.data(), path.data(), noBrowser.data(), nullptr};
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end: while that is open, a child that exits without a
    // line never shows as end of file.
    close(out[1]);
    close(errFd);
    m_firstLine = ReadFirstLine(out[0]);
    // Later output of the editor goes nowhere.
    close(out[0]);
    std::smatch match;
    if (std::regex_match(m_firstLine, match,
                         std::regex(R"(showtool edit: http://127\.0\.0\.1:([0-9]+)/\?token=([0-9a-f]+))"))) {
        m_port = std::atoi(match[1].str().c_str());
        m_token = match[2].str();
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
        m_client->set_default_headers({{"X-Showtool-Token", m_token}});
        m_client->set_read_timeout(120, 0);
    }
}

EditorProcess::~EditorProcess()
{
    if (m_pid > 0) {
        Stop(SIGTERM);
    }
    unlink(m_errPath.c_str());
}

httplib::Client EditorProcess::BareClient() const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(120, 0);
    return client;
}

int EditorProcess::Stop(int signal)
{
    if (m_pid <= 0) {
        return -1;
    }
    // Client() has no object to answer with from here on.
    m_client.reset();
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Marks the child as reaped, so a second Stop() answers -1 and the destructor signals no
    // process that took over the number.
    m_pid = -1;
    // Read only after waitpid, when the child has written all it will.
    std::ifstream err(m_errPath, std::ios::binary);
    m_err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
