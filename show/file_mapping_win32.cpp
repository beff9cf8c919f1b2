#include "show/file_mapping.h"

#include "show/file_stream.h"

#include <cstdio>
#include <memory>
#include <new>

// The C runtime maps no files: the bytes are read, and a file too large for
// memory is refused rather than thrown about.
bool WithFileBytes(const char* path, const std::function<void(const uint8_t* bytes, int64_t size)>& use)
{
    int64_t size = 0;
    FILE* stream = OpenRegularFile(path, size);
    if (stream == nullptr) {
        return false;
    }
    bool used = false;
    if (size > 0 && static_cast<uint64_t>(size) <= SIZE_MAX) {
        const std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
        if (bytes != nullptr &&
            std::fread(bytes.get(), 1, static_cast<size_t>(size), stream) == static_cast<size_t>(size)) {
            use(bytes.get(), size);
            used = true;
        }
    }
    std::fclose(stream);
    return used;
}
