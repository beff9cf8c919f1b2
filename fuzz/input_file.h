#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A fuzz input as a file in memory, for readers that open files by path.
class InputFile {
public:
    InputFile(const uint8_t* data, size_t size);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // A path that opens the input; empty when it could not be made.
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};
