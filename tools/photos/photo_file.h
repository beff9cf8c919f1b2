#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

// A photo opened once: it is checked and read through the same descriptor,
// so that what was checked is what is read, whatever happens to its name.
class PhotoFile {
public:
    // Opens the file without waiting on it (a FIFO opens at once) and
    // refuses anything but a regular file before a byte is read. Throws
    // ToolError "PATH: what is wrong".
    explicit PhotoFile(const std::string& path);
    ~PhotoFile();
    PhotoFile(const PhotoFile&) = delete;
    PhotoFile& operator=(const PhotoFile&) = delete;

    // The name it was opened by, for messages.
    const std::string& Path() const { return m_path; }
    // The opened file's size, device, inode and times.
    const struct stat& Status() const { return m_status; }
    // Where the opened file lies, absolute and without links; empty when
    // the system cannot say.
    std::filesystem::path RealPath() const;
    // The stream that reads it, at its start.
    FILE* Stream() const { return m_stream; }

private:
    std::string m_path;
    struct stat m_status {};
    FILE* m_stream = nullptr;
};
