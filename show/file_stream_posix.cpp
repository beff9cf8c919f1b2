/*
 * Opens regular files as C streams through a POSIX descriptor, and wraps the 64-bit position
 * calls.
 */
#include "show/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FILE* OpenRegularFile(const char* path, int64_t& length)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    // The non-blocking flag served only the open and is cleared again here.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        // Set after close, which could change errno itself.
        errno = EINVAL;
        return nullptr;
    }
    FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        close(fd);
        return nullptr;
    }
    // From here the stream owns the descriptor, and fclose closes both.
    length = static_cast<int64_t>(info.st_size);
    return stream;
}

bool SeekFile(FILE* stream, int64_t offset, int origin)
{
    return fseeko(stream, static_cast<off_t>(offset), origin) == 0;
}

int64_t FilePosition(FILE* stream)
{
    return static_cast<int64_t>(ftello(stream));
}
