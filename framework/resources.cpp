/*
 * Keeps one table of embedded files that programs register, and looks them up by number and kind;
 * the first match wins.
 */
#include "framework/resources.h"

#include <vector>

namespace {

std::vector<ResourceEntry>& Table()
{
    // Built on first use, so it exists even when registration runs during static initialisation.
    static std::vector<ResourceEntry> table;
    return table;
}

}  // namespace

void RegisterResources(const ResourceEntry* entries, size_t count)
{
    Table().insert(Table().end(), entries, entries + count);
}

ResourceData FindResource(UINT id, ResourceKind kind)
{
    for (const ResourceEntry& entry : Table()) {
        if (entry.id == id && entry.kind == kind) {
            return ResourceData{entry.begin, size_t(entry.end - entry.begin)};
        }
    }
    return {};
}
