/*
 * Starts the editor as a child process, takes its port and token from the first line it prints,
 * and sets up an HTTP client with them. That line comes through a pipe, while standard error
 * gathers in a temporary file that Stop reads once the child has ended. A positive m_pid means
 * there is still a child to end, by Stop or by the destructor.
 */
#include "tests/support/editor_process.h"

#include "tests/support/child_process.h"

#include <poll.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// What a slow, loaded machine may take to start the editor.
constexpr int kStartMilliseconds = 60000;

// The first line from the pipe, or what came before it closed or the time ran out.
std::string ReadFirstLine(int fd)
{
    std::string line;
    char c = 0;
    pollfd wait{fd, POLLIN, 0};
    // The time limit starts anew for each character.
    while (poll(&wait, 1, kStartMilliseconds) == 1 && read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

}  // namespace

EditorProcess::EditorProcess(const std::string& description, const std::vector<std::string>& options)
{
    char pattern[] = "/tmp/showtool-edit-err-XXXXXX";
    const int errFd = mkstemp(pattern);
    m_errPath = pattern;
    int out[2];
    if (errFd < 0 || pipe(out) != 0) {
        return;
    }
    ChildStreams streams;
    streams.outFd = out[1];
    streams.err = m_errPath;
    std::vector<std::string> command = {SHOWTOOL, "edit", description};
    command.insert(command.end(), options.begin(), options.end());
    m_pid = StartChild(command, streams);
    // The child has its own copy of the write end; with this one left open, the pipe would not
    // report its end when the editor dies early.
    close(out[1]);
    close(errFd);
    m_firstLine = ReadFirstLine(out[0]);
    // Later output of the editor goes nowhere.
    close(out[0]);
    // "showtool edit: http://127.0.0.1:PORT/?token=TOKEN"
    const std::string prefix = "showtool edit: http://127.0.0.1:";
    // For port 8080 and token ab12, the prefix is 32 characters and slash is 36, so the port is
    // the 4 characters between them and the token starts at 44.
    const size_t slash = m_firstLine.rfind(prefix, 0) == 0 ? m_firstLine.find("/?token=") : std::string::npos;
    const std::string port = slash == std::string::npos ? "" : m_firstLine.substr(prefix.size(), slash - prefix.size());
    const std::string token = slash == std::string::npos ? "" : m_firstLine.substr(slash + 8);
    if (!port.empty() && port.find_first_not_of("0123456789") == std::string::npos && !token.empty() &&
        token.find_first_not_of("0123456789abcdef") == std::string::npos) {
        m_port = std::atoi(port.c_str());
        m_token = token;
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
        m_client->set_default_headers({{"X-Showtool-Token", m_token}});
        m_client->set_read_timeout(120, 0);
    }
}

EditorProcess::~EditorProcess()
{
    if (m_pid > 0) {
        StopChild(m_pid);
    }
    unlink(m_errPath.c_str());
}

httplib::Client EditorProcess::BareClient() const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(120, 0);
    return client;
}

int EditorProcess::Stop(int signal, int timeoutMs)
{
    if (m_pid <= 0) {
        return -1;
    }
    // Client() must not be called from here on, even after a timeout.
    m_client.reset();
    kill(m_pid, signal);
    const int status = WaitChild(m_pid, timeoutMs);
    if (status == -1) {
        return -1;
    }
    // The system may reuse the pid now, so the destructor must not signal it. After a timeout it
    // stays set, and Stop can be called again.
    m_pid = -1;
    std::ifstream err(m_errPath, std::ios::binary);
    m_err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return status;
}
