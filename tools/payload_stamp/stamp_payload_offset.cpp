// stamp-payload-offset FILE [--needs-panel-record]: writes the file's own
// length into the payload offset record of a linked program of ours, so that
// the program finds the show appended after its last byte, and whether the
// program reads only shows with a panel record, so that showtool bundle can
// refuse others. Run by the build after every link.
#include "show/payload_offset_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int Refuse(const char* path, const std::string& what)
{
    std::fprintf(stderr, "stamp-payload-offset: %s: %s\n", path, what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
    const bool needsPanelRecord = argc == 3 && std::strcmp(argv[2], "--needs-panel-record") == 0;
    if (help || (argc != 2 && !needsPanelRecord)) {
        std::fprintf(help ? stdout : stderr,
                     "usage: stamp-payload-offset PROGRAM [--needs-panel-record]\n"
                     "    Records the program's file length as its payload offset, and\n"
                     "    with --needs-panel-record that it reads only shows with a\n"
                     "    panel record.\n");
        return help ? 0 : 2;
    }
    const char* path = argv[1];
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) {
        return Refuse(path, std::string("cannot open (") + std::strerror(errno) + ")");
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    // The marker as the programs search for it.
    char marker[sizeof g_payloadOffsetRecord.marker];
    for (size_t i = 0; i < sizeof marker; ++i) {
        marker[i] = g_payloadOffsetRecord.marker[i];
    }
    const auto found = std::search(bytes.begin(), bytes.end(), marker, marker + sizeof marker);
    if (found == bytes.end() || bytes.end() - found < static_cast<std::ptrdiff_t>(sizeof(PayloadOffsetRecord))) {
        return Refuse(path, "holds no payload offset record");
    }
    if (std::search(found + 1, bytes.end(), marker, marker + sizeof marker) != bytes.end()) {
        return Refuse(path, "holds the payload offset marker more than once");
    }
    PayloadOffsetRecord record;
    std::copy(marker, marker + sizeof marker, record.marker);
    record.offset = static_cast<int64_t>(bytes.size());
    record.needsPanelRecord = needsPanelRecord ? 1 : 0;
    file.clear();
    file.seekp(found - bytes.begin());
    file.write(reinterpret_cast<const char*>(&record), sizeof record);
    file.close();
    if (!file) {
        return Refuse(path, "cannot write the payload offset");
    }
    return 0;
}
