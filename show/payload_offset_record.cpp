#include "show/payload_offset_record.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// The marker text appears nowhere else: FindRecordedPayloadOffset copies it from here.
const volatile PayloadOffsetRecord g_payloadOffsetRecord = {"morphshow payload at ->", 0};

int64_t FindRecordedPayloadOffset(const uint8_t* bytes, int64_t size)
{
    char marker[sizeof g_payloadOffsetRecord.marker];
    for (size_t i = 0; i < sizeof marker; ++i) {
        marker[i] = g_payloadOffsetRecord.marker[i];
    }
    const uint8_t* end = bytes + size;
    const uint8_t* found = std::search(bytes, end, marker, marker + sizeof marker);
    if (end - found < static_cast<std::ptrdiff_t>(sizeof(PayloadOffsetRecord))) {
        return -1;
    }
    int64_t offset = 0;
    std::memcpy(&offset, found + sizeof marker, sizeof offset);
    return offset >= 0 ? offset : -1;
}
