/*
 * Measures what a process holds, from the kernel, the allocator and the X server.
 * MeasureThisProcess fills the memory and descriptor fields and leaves the X ones at -1; Count
 * then overwrites those if the server answers, and Describe prints them only if they were filled.
 * The counter keeps its own display connection, so its resources are not charged to the client
 * being measured.
 */
#include "bench/soak/process_resources.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

XResourceCounter::XResourceCounter() : m_display(XOpenDisplay(nullptr))
{
    int event = 0;
    int error = 0;
    // A missing server and a missing extension both end as a null display, which Count takes as
    // nothing to ask.
    if (m_display && !XResQueryExtension(m_display, &event, &error)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

XResourceCounter::~XResourceCounter()
{
    if (m_display) {
        XCloseDisplay(m_display);
    }
}

void XResourceCounter::Count(unsigned long window, ProcessResources& resources) const
{
    if (!m_display) {
        return;
    }
    int clientCount = 0;
    XResClient* clients = nullptr;
    if (!XResQueryClients(m_display, &clientCount, &clients)) {
        return;
    }
    XID base = 0;
    bool found = false;
    for (int i = 0; i < clientCount; ++i) {
        // A client's resource ids are its base plus bits inside its mask: with base 0x400000 and
        // mask 0x1fffff, window 0x400003 reduces to 0x400000.
        if ((window & ~clients[i].resource_mask) == clients[i].resource_base) {
            base = clients[i].resource_base;
            found = true;
        }
    }
    XFree(clients);
    if (!found) {
        return;
    }
    int typeCount = 0;
    XResType* types = nullptr;
    if (!XResQueryClientResources(m_display, base, &typeCount, &types)) {
        return;
    }
    // Zeroed only once both queries have succeeded, so an earlier return leaves the fields as the
    // caller passed them.
    resources.windows = resources.pixmaps = resources.graphicsContexts = resources.otherXResources = 0;
    for (int i = 0; i < typeCount; ++i) {
        char* name = XGetAtomName(m_display, types[i].resource_type);
        const int count = int(types[i].count);
        if (name && std::strcmp(name, "WINDOW") == 0) {
            resources.windows += count;
        } else if (name && std::strcmp(name, "PIXMAP") == 0) {
            resources.pixmaps += count;
        } else if (name && std::strcmp(name, "GC") == 0) {
            resources.graphicsContexts += count;
        } else {
            resources.otherXResources += count;
        }
        if (name) {
            XFree(name);
        }
    }
    XFree(types);
}

ProcessResources MeasureThisProcess()
{
    ProcessResources resources;
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    // statm counts in pages: 1000 resident pages of 4096 bytes give 4096000.
    resources.residentBytes = resident * sysconf(_SC_PAGESIZE);
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps separately appear only in hblkhd, so both parts are needed.
    resources.heapInUseBytes = int64_t(heap.uordblks + heap.hblkhd);
    // The open statm stream and this directory listing are counted too, alike in every call, so
    // differences between calls hold.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++resources.fileDescriptors;
    }
    return resources;
}

std::string Describe(const ProcessResources& resources)
{
    char text[160];
    std::snprintf(text, sizeof text, "rss %.1f MB, heap %.1f MB, fds %d", double(resources.residentBytes) / (1 << 20),
                  double(resources.heapInUseBytes) / (1 << 20), resources.fileDescriptors);
    std::string description = text;
    if (resources.windows >= 0) {
        std::snprintf(text, sizeof text, ", windows %d, pixmaps %d, GCs %d, other X resources %d", resources.windows,
                      resources.pixmaps, resources.graphicsContexts, resources.otherXResources);
        description += text;
    }
    return description;
}
