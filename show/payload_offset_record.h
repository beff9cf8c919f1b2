#pragma once

#include <cstdint>

// Every program of this system records, inside its own file, where its payload
// begins: its own file length, written into this record by the build after
// linking. The marker lets the build and showtool find the record in the file.
struct PayloadOffsetRecord {
    char marker[24];
    int64_t offset;
};

// The one record of this program. Its marker is the only copy of the marker
// text in the program's file, so searching the file finds the record itself.
extern const volatile PayloadOffsetRecord g_payloadOffsetRecord;

// The payload offset recorded in a program's bytes (0 while the build has not
// stamped it yet), or -1 when the bytes hold no record.
int64_t FindRecordedPayloadOffset(const uint8_t* bytes, int64_t size);
