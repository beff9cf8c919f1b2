#pragma once

#include <atomic>
#include <string>
#include <thread>

// A FIFO standing where a file is expected. A reader that waits on it is let
// go after a few seconds with nothing to read, so that a program that should
// have refused it fails instead of hanging the test.
class ReleasedFifo {
public:
    explicit ReleasedFifo(std::string path);
    ~ReleasedFifo();
    ReleasedFifo(const ReleasedFifo&) = delete;
    ReleasedFifo& operator=(const ReleasedFifo&) = delete;

private:
    std::string m_path;
    std::atomic<bool> m_done{false};
    std::thread m_releaser;
};
