/*
 * Maps a file read-only for the length of one callback, so the callback must not keep the pointer
 * it receives.
 */
#include "show/file_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool WithFileBytes(const char* path, const std::function<void(const uint8_t* bytes, int64_t size)>& use)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a pipe; the fstat
    // check then rejects it.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool used = false;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = static_cast<int64_t>(info.st_size);
        void* mapped = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            use(static_cast<const uint8_t*>(mapped), size);
            munmap(mapped, static_cast<size_t>(size));
            used = true;
        }
    }
    close(fd);
    return used;
}
