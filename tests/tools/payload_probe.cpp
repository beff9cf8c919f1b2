// Reads the show appended to this program, from the recorded payload offset,
// and prints its step count; exit status 1 when there is no readable show.
#include "show/payload_offset_record.h"
#include "show/show_file_reader.h"
#include "tests/tools/own_program_path.h"

#include <cstdio>

int main()
{
    PayloadReader stream;
    if (!stream.Open(OwnProgramPath())) {
        return 1;
    }
    stream.Seek(g_payloadOffsetRecord.offset, SEEK_SET);
    Show show;
    if (!ShowFileReader().ReadShow(stream, show, nullptr)) {
        std::puts("no show");
        return 1;
    }
    std::printf("%d steps\n", show.stepCount);
    return 0;
}
