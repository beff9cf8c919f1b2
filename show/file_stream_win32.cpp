/*
 * Opens regular files as binary C streams through a C runtime descriptor, and wraps the 64-bit
 * position calls.
 */
#include "show/file_stream.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

FILE* OpenRegularFile(const char* path, int64_t& length)
{
    // Binary: the C runtime opens files in text mode unless told otherwise.
    const int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        return nullptr;
    }
    // The 64-bit variant, so sizes of 2 GB and more are reported in full.
    struct _stati64 info {};
    if (_fstati64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        errno = EINVAL;
        return nullptr;
    }
    // On success the stream takes over the descriptor; on failure it is still ours to close.
    FILE* stream = _fdopen(fd, "rb");
    if (stream == nullptr) {
        _close(fd);
        return nullptr;
    }
    length = static_cast<int64_t>(info.st_size);
    return stream;
}

bool SeekFile(FILE* stream, int64_t offset, int origin)
{
    return _fseeki64(stream, offset, origin) == 0;
}

int64_t FilePosition(FILE* stream)
{
    return _ftelli64(stream);
}
