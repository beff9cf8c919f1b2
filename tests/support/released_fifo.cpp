#include "tests/support/released_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// How long a reader may wait on the FIFO before it is let go.
constexpr auto kPatience = std::chrono::seconds(5);

}  // namespace

ReleasedFifo::ReleasedFifo(std::string path) : m_path(std::move(path))
{
    if (mkfifo(m_path.c_str(), 0600) != 0) {
        throw std::runtime_error(m_path + ": cannot make the FIFO");
    }
    m_releaser = std::thread([this] {
        const auto start = std::chrono::steady_clock::now();
        while (!m_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() - start < kPatience) {
                continue;
            }
            // Opens only while a reader waits; closing gives it the end of
            // the file.
            const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                close(fd);
            }
        }
    });
}

ReleasedFifo::~ReleasedFifo()
{
    m_done = true;
    m_releaser.join();
    unlink(m_path.c_str());
}
