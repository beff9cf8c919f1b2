/*
 * Finds a program's payload offset record by searching its bytes for the marker held in
 * g_payloadOffsetRecord.
 */
#include "show/payload_offset_record.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// The marker text appears nowhere else: FindRecordedPayloadOffset copies it from here.
const volatile PayloadOffsetRecord g_payloadOffsetRecord = {"morphshow payload at ->", 0, 0};

std::optional<PayloadOffsetRecord> FindPayloadOffsetRecord(const uint8_t* bytes, int64_t size)
{
    char marker[sizeof g_payloadOffsetRecord.marker];
    // Copied byte by byte through the volatile record, so no second literal of the marker is
    // needed. The copy includes the terminating zero.
    for (size_t i = 0; i < sizeof marker; ++i) {
        marker[i] = g_payloadOffsetRecord.marker[i];
    }
    const uint8_t* end = bytes + size;
    const uint8_t* found = std::search(bytes, end, marker, marker + sizeof marker);
    // Covers both failures: without a match found equals end and the difference is 0, and a record
    // cut off by the end of the file leaves fewer than its 40 bytes.
    if (end - found < static_cast<std::ptrdiff_t>(sizeof(PayloadOffsetRecord))) {
        return std::nullopt;
    }
    PayloadOffsetRecord record;
    // Copied out because the match may lie at an unaligned address.
    std::memcpy(&record, found, sizeof record);
    if (record.offset < 0) {
        return std::nullopt;
    }
    return record;
}

int64_t FindRecordedPayloadOffset(const uint8_t* bytes, int64_t size)
{
    const std::optional<PayloadOffsetRecord> record = FindPayloadOffsetRecord(bytes, size);
    return record ? record->offset : -1;
}
