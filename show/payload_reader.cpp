/*
 * Reads a payload from a file stream while tracking the position and remembering failure. Read
 * reports nothing itself, so callers check Failed after a run of reads.
 */
#include "show/payload_reader.h"

#include "show/file_stream.h"

#include <cstring>

PayloadReader::~PayloadReader()
{
    Close();
}

bool PayloadReader::Open(const char* path)
{
    // A reader that is already open refuses a second file; Close must come first.
    if (path == nullptr || *path == '\0' || m_pStream != nullptr) {
        return false;
    }
    int64_t length = 0;
    m_pStream = OpenRegularFile(path, length);
    if (m_pStream == nullptr) {
        return false;
    }
    m_nLength = length;
    m_nPosition = 0;
    m_bUnusable = false;
    return true;
}

bool PayloadReader::Seek(int64_t offset, int origin)
{
    if (m_pStream == nullptr || !SeekFile(m_pStream, offset, origin)) {
        return false;
    }
    // Asked from the stream, since the offset may be relative to the current position or the end.
    m_nPosition = FilePosition(m_pStream);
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
        // A short read zeroes the rest, so the destination is always fully defined. The failure
        // mark stays, even across Seek, until the next successful Open.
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
