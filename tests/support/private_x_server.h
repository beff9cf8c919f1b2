#pragma once

#include <sys/types.h>
#include <string>

// Xlib's connection, declared as Xlib declares it: including Xlib here would
// clash with GoogleTest, which a test includes after this.
typedef struct _XDisplay Display;

// An X server of the test's own (Xvfb with one screen of the given size and
// depth), optionally with openbox managing it; stopped with the object.
class PrivateXServer {
public:
    // name() is empty when Xvfb or openbox cannot be started.
    PrivateXServer(int width, int height, int depth, bool windowManager);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The server of this process, 1280 x 1024, started on first use and
    // left to the end of the process. While it lives, DISPLAY names it, so
    // the framework, the test helpers and started programs all use it. Null
    // when it cannot be started.
    static PrivateXServer* ForThisProcess(int depth, bool windowManager);

    // The display name (":N").
    const std::string& name() const { return m_name; }
    // A connection of this process to the server.
    Display* display() const { return m_display; }
    // Ends the server at once, as a crash or a closed session does.
    void Kill();

private:
    bool Launch(int width, int height, int depth, bool windowManager);
    bool WaitForWindowManager() const;

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    Display* m_display = nullptr;
    std::string m_name;
};
