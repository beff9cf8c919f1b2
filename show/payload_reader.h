#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A binary input stream on the file that holds a show payload.
class PayloadReader {
public:
    PayloadReader() = default;
    PayloadReader(const PayloadReader&) = delete;
    PayloadReader& operator=(const PayloadReader&) = delete;
    ~PayloadReader();

    // Fails for an empty path, for anything but a regular file (without
    // waiting on a pipe) or when a stream is already open.
    bool Open(const char* path);
    bool Seek(int64_t offset, int origin);
    // Reads count items of size bytes. Bytes beyond the end of the data are
    // filled with zeros and make Failed() true.
    void Read(void* destination, size_t size, size_t count);
    // True when no stream is open, on a stream error, after a read past the
    // end of the data, or once the data was found unusable (MarkUnusable).
    bool Failed() const;
    // Records that the data read so far cannot be a show.
    void MarkUnusable() { m_bUnusable = true; }
    // Bytes between the read position and the end of the file; 0 when closed.
    int64_t Remaining() const;
    // The read position and the file's length; both kept once the stream closes.
    int64_t Position() const { return m_nPosition; }
    int64_t Length() const { return m_nLength; }
    void Close();

private:
    FILE* m_pStream = nullptr;
    int64_t m_nLength = 0;
    int64_t m_nPosition = 0;
    bool m_bUnusable = false;
};
