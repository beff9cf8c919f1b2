#pragma once

#include <cstdint>

// What the overlay layer reads of the host's playlist and position.
class PlaylistPosition {
public:
    virtual ~PlaylistPosition() = default;
    virtual int32_t CountStepEntries(int32_t step) const = 0;  // entries of that step; 0 without playlist or steps
    virtual int32_t CountStepEntriesBefore(int32_t step) const = 0;  // those with index below the current entry
    virtual int32_t EntryCount() const = 0;                          // m_nEntries
    virtual int32_t CurrentEntry() const = 0;                        // m_nCurrent
};
