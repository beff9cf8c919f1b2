/*
 * Runs Xvfb, and openbox on request, as child processes and keeps an Xlib connection to the
 * server. Launch works in a fixed order: start Xvfb, read the display number it picked from a
 * pipe, connect, then start openbox and wait until it has announced itself. An empty name tells
 * callers that one of these steps failed. Both ways of ending close the connection first, then end
 * openbox, then the server.
 */
#include "tests/support/private_x_server.h"

#include "tests/support/child_process.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <thread>

PrivateXServer::PrivateXServer(int width, int height, int depth, bool windowManager)
{
    // Launch sets the name before its last steps, so a late failure has to clear it. Whatever was
    // already started is left to the destructor.
    if (!Launch(width, height, depth, windowManager)) {
        m_name.clear();
    }
}

PrivateXServer::~PrivateXServer()
{
    if (m_display) {
        XCloseDisplay(m_display);
    }
    StopChild(m_windowManager);
    StopChild(m_server);
}

PrivateXServer* PrivateXServer::ForThisProcess(int depth, bool windowManager)
{
    static PrivateXServer* started = nullptr;
    // Once a server runs, later calls get it whatever depth and windowManager they pass. After a
    // failure nothing is stored, so the next call tries again.
    if (started) {
        return started;
    }
    auto* candidate = new PrivateXServer(1280, 1024, depth, windowManager);
    if (candidate->name().empty()) {
        delete candidate;
        return nullptr;
    }
    started = candidate;
    setenv("DISPLAY", started->name().c_str(), 1);
    // Left running to the end of the process, then stopped.
    std::atexit([] { delete started; });
    return started;
}

bool PrivateXServer::Launch(int width, int height, int depth, bool windowManager)
{
    int ready[2];
    if (pipe(ready) != 0) {
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    ChildStreams quiet{"/dev/null", "/dev/null", "/dev/null"};
    quiet.keepFd = ready[1];
    m_server = StartChild(
        {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        quiet);
    // With only Xvfb holding the write end, its early exit closes the pipe and ends the loop below
    // at once instead of after 10 seconds.
    close(ready[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        return false;
    }
    // If Xvfb writes "99" and a newline, the name is ":99".
    m_name = ":" + number;
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display) {
        return false;
    }
    if (!windowManager) {
        return true;
    }
    // openbox finds the server through DISPLAY.
    m_windowManager =
        StartChild({"env", "DISPLAY=" + m_name, "openbox", "--sm-disable"}, {"/dev/null", "/dev/null", "/dev/null"});
    return WaitForWindowManager();
}

bool PrivateXServer::WaitForWindowManager() const
{
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // A missing property also answers Success, with a count of 0, so only a count of 1 shows
        // that the window manager has set it.
        const bool found = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &after, &data) == Success &&
                           count == 1;
        if (data) {
            XFree(data);
        }
        if (found) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PrivateXServer::Kill()
{
    // Our own connection goes first: Xlib ends a process whose server vanishes under it.
    if (m_display) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    KillChild(m_windowManager);
    // The destructor still runs after Kill; with -1 it no longer holds a pid that may belong to
    // another process by then.
    m_windowManager = -1;
    KillChild(m_server);
    m_server = -1;
}
