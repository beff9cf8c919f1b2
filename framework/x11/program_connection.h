#pragma once

// A program's main holds one of these for the program's run: the X
// connection opens at once and closes at the end, so the server gets the
// program's images and cursors back and windows left over afterwards find
// no display. Code without one (tests, tools) gets the connection on first
// use, open until the process ends.
namespace x11 {

class ProgramConnection {
public:
    ProgramConnection();
    ~ProgramConnection();
    ProgramConnection(const ProgramConnection&) = delete;
    ProgramConnection& operator=(const ProgramConnection&) = delete;
};

}  // namespace x11
