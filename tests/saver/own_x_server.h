#pragma once

#include <sys/types.h>
#include <string>

// An X server (Xvfb, 640 x 480) of one test at the depth it asks for, which
// the test may also end while a program runs on it. Stopped with the object.
class OwnXServer {
public:
    explicit OwnXServer(int depth);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // The display name (":N"); empty when Xvfb could not be started.
    const std::string& name() const { return m_name; }
    // Ends the server at once, as a crash or a closed session does.
    void Kill();

private:
    pid_t m_pid = -1;
    std::string m_name;
};
