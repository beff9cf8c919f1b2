#pragma once

#include <cstdint>
#include <string>

// What a running program holds: resident memory, open file descriptors and,
// when it has a connection to an X server, the X resources it owns there.
struct ProcessResources {
    int64_t residentBytes = 0;
    // Bytes the program's allocations hold: growth here is a leak, growth of
    // the resident memory alone is the allocator's keeping.
    int64_t heapInUseBytes = 0;
    int32_t fileDescriptors = 0;
    // -1 when the X server cannot tell (no X-Resource extension).
    int32_t windows = -1;
    int32_t pixmaps = -1;
    int32_t graphicsContexts = -1;
    int32_t otherXResources = -1;
};

// Opens a connection of its own to the X server to ask it, through the
// X-Resource extension, what the client that owns `window` holds.
class XResourceCounter {
public:
    XResourceCounter();
    ~XResourceCounter();
    XResourceCounter(const XResourceCounter&) = delete;
    XResourceCounter& operator=(const XResourceCounter&) = delete;

    // Fills the X fields of `resources` for the client that created `window`.
    void Count(unsigned long window, ProcessResources& resources) const;

private:
    struct _XDisplay* m_display = nullptr;
};

// The resident memory, heap and descriptors of this process.
ProcessResources MeasureThisProcess();

// "rss 123.4 MB, heap 80.1 MB, fds 9, windows 3, pixmaps 0, GCs 2, other X resources 5"
std::string Describe(const ProcessResources& resources);
