#include "show/payload_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

PayloadReader::~PayloadReader()
{
    Close();
}

bool PayloadReader::Open(const char* path)
{
    if (path == nullptr || *path == '\0' || m_pStream != nullptr) {
        return false;
    }
    // Without waiting: opening a pipe would wait for a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        errno = EINVAL;
        return false;
    }
    m_pStream = fdopen(fd, "rb");
    if (m_pStream == nullptr) {
        close(fd);
        return false;
    }
    m_nLength = static_cast<int64_t>(info.st_size);
    m_nPosition = 0;
    m_bUnusable = false;
    return true;
}

bool PayloadReader::Seek(int64_t offset, int origin)
{
    if (m_pStream == nullptr || fseeko(m_pStream, static_cast<off_t>(offset), origin) != 0) {
        return false;
    }
    m_nPosition = static_cast<int64_t>(ftello(m_pStream));
    return true;
}

void PayloadReader::Read(void* destination, size_t size, size_t count)
{
    if (m_pStream == nullptr) {
        return;
    }
    const size_t wanted = size * count;
    const size_t got = std::fread(destination, 1, wanted, m_pStream);
    m_nPosition += static_cast<int64_t>(got);
    if (got < wanted) {
        std::memset(static_cast<char*>(destination) + got, 0, wanted - got);
        m_bUnusable = true;
    }
}

bool PayloadReader::Failed() const
{
    return m_pStream == nullptr || m_bUnusable || std::ferror(m_pStream) != 0;
}

int64_t PayloadReader::Remaining() const
{
    if (m_pStream == nullptr || m_nPosition >= m_nLength) {
        return 0;
    }
    return m_nLength - m_nPosition;
}

void PayloadReader::Close()
{
    if (m_pStream != nullptr) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
    }
}
