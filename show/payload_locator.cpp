/*
 * Finds where a payload begins by testing candidate offsets for the header text, from the most
 * certain to a search of the whole file.
 */
#include "show/payload_locator.h"

#include "show/file_mapping.h"
#include "show/payload_format.h"
#include "show/payload_offset_record.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace payload_format;

// Subtracting on the size side keeps a huge offset from overflowing. A file shorter than the
// header text makes the limit negative, so no offset passes.
bool HeaderAt(const uint8_t* bytes, int64_t size, int64_t offset)
{
    return offset >= 0 && offset <= size - kMagicSize && std::memcmp(bytes + offset, kMagic, kMagicSize) == 0;
}

int64_t LocateInBytes(const uint8_t* bytes, int64_t size)
{
    if (HeaderAt(bytes, size, 0)) {
        return 0;
    }
    // A program of this system: its payload can only be where it says.
    const int64_t recorded = FindRecordedPayloadOffset(bytes, size);
    // An unstamped record holds 0, where the header was already ruled out, so the result is -1
    // without a wider search.
    if (recorded >= 0) {
        return HeaderAt(bytes, size, recorded) ? recorded : -1;
    }
    for (int64_t offset : {kOriginalPlayerOffset, kOriginalSaverOffset}) {
        if (HeaderAt(bytes, size, offset)) {
            return offset;
        }
    }
    const uint8_t* end = bytes + size;
    const uint8_t* found = std::search(bytes, end, kMagic, kMagic + kMagicSize);
    return found == end ? -1 : found - bytes;
}

}  // namespace

int64_t LocatePayload(const char* path)
{
    int64_t offset = -1;
    WithFileBytes(path, [&offset](const uint8_t* bytes, int64_t size) { offset = LocateInBytes(bytes, size); });
    return offset;
}
