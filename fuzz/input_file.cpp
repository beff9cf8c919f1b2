/*
 * Copies the input into an anonymous memory file and names it through /proc/self/fd, so the path
 * is good only while this object holds the descriptor.
 */
#include "fuzz/input_file.h"

#include <sys/mman.h>
#include <unistd.h>

InputFile::InputFile(const uint8_t* data, size_t size)
{
    m_fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (m_fd < 0) {
        return;
    }
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(m_fd, data + written, size - written);
        if (n <= 0) {
            // An incomplete copy leaves the path empty.
            return;
        }
        written += size_t(n);
    }
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

InputFile::~InputFile()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}
