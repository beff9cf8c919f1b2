#pragma once

#include <httplib.h>

#include <sys/types.h>
#include <memory>
#include <string>
#include <vector>

// A running `showtool edit DESC --no-browser`: the address it printed and
// a client for it.
class EditorProcess {
public:
    // Starts the editor with `options` and reads the first line of its
    // standard output; Started() is false when it printed no address.
    explicit EditorProcess(const std::string& description, const std::vector<std::string>& options = {"--no-browser"});
    // Ends it (SIGTERM, then SIGKILL) when Stop did not.
    ~EditorProcess();
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    bool Started() const { return m_port > 0; }
    const std::string& FirstLine() const { return m_firstLine; }
    int Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }
    const std::string& Token() const { return m_token; }
    // A client of 127.0.0.1:PORT that sends the token header.
    httplib::Client& Client() { return *m_client; }
    // A client that sends nothing of its own.
    httplib::Client BareClient() const;

    // Sends `signal`, waits for the end and answers the exit status (128 +
    // the signal when it ended by one); what it wrote on standard error
    // goes to Err(). -1 when it still runs after timeoutMs (a negative
    // timeoutMs waits as long as it takes).
    int Stop(int signal, int timeoutMs = -1);
    const std::string& Err() const { return m_err; }

private:
    pid_t m_pid = -1;
    std::string m_errPath;
    std::string m_firstLine;
    int m_port = 0;
    std::string m_token;
    std::unique_ptr<httplib::Client> m_client;
    std::string m_err;
};
