#include "show/show_opening.h"

#include "show/payload_locator.h"
#include "show/payload_offset_record.h"
#include "show/show_file_reader.h"

#include <cstdio>

ShowOpening OpenShow(PayloadReader& reader, const char* path, bool ownProgram, Show& show, PanelStyle* panel)
{
    if (!reader.Open(path)) {
        return ShowOpening::FileUnusable;
    }
    const int64_t offset = ownProgram ? int64_t(g_payloadOffsetRecord.offset) : LocatePayload(path);
    if (offset < 0 || !reader.Seek(offset, SEEK_SET) || !ShowFileReader().ReadShow(reader, show, panel)) {
        return ShowOpening::NotAShow;
    }
    return ShowOpening::Read;
}
