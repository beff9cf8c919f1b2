#pragma once

#include <cstdint>
#include <optional>

// Every program of this system records, inside its own file, where its payload
// begins: its own file length, written into this record by the build after
// linking, with what the program needs of a show. The marker lets the build
// and showtool find the record in the file.
struct PayloadOffsetRecord {
    char marker[24];
    int64_t offset;
    int64_t needsPanelRecord;  // 1: the program reads only shows with a panel record (the player)
};

// The one record of this program. Its marker is the only copy of the marker
// text in the program's file, so searching the file finds the record itself.
extern const volatile PayloadOffsetRecord g_payloadOffsetRecord;

// The record in a program's bytes (offset 0 while the build has not stamped
// it yet), or none when the bytes hold no record with an offset of 0 or more.
std::optional<PayloadOffsetRecord> FindPayloadOffsetRecord(const uint8_t* bytes, int64_t size);

// The payload offset recorded in a program's bytes, or -1 when the bytes hold
// no record.
int64_t FindRecordedPayloadOffset(const uint8_t* bytes, int64_t size);
