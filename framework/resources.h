#pragma once

#include "base/win_types.h"

#include <cstddef>
#include <cstdint>

// Files of resources/ embedded into a program by the build
// (framework_embed_resources in framework/resources.cmake). A file named
// "<number>_<name>.<ext>" is the resource of that number; the extension
// gives its kind.
enum class ResourceKind { Bitmap, Cursor, Icon, Dialog };

struct ResourceEntry {
    UINT id;
    ResourceKind kind;
    const uint8_t* begin;
    const uint8_t* end;
};

struct ResourceData {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// Called by the generated table of each program before main runs.
void RegisterResources(const ResourceEntry* entries, size_t count);

// The resource of that number and kind; empty when the program has none.
ResourceData FindResource(UINT id, ResourceKind kind);
