#include "tools/loaded_show.h"

#include "show/payload_format.h"
#include "show/payload_locator.h"
#include "show/show_file_reader.h"
#include "tools/tool_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace {

// A null `panel` asks for the read without a panel record. False covers both a file that does not
// open and a payload that does not decode.
bool ReadWith(const std::string& path, int64_t offset, Show& show, PanelStyle* panel)
{
    PayloadReader stream;
    if (!stream.Open(path.c_str())) {
        return false;
    }
    stream.Seek(offset, SEEK_SET);
    return ShowFileReader().ReadShow(stream, show, panel);
}

}  // namespace

std::string ReadFileBytes(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw ToolError(path + ": not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ToolError(path + ": cannot open (" + std::strerror(errno) + ")");
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw ToolError(path + ": cannot read");
    }
    return bytes;
}

void WriteFileBytes(const std::string& path, const void* bytes, size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw ToolError(path + ": cannot create (" + std::strerror(errno) + ")");
    }
    file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    file.close();
    if (!file) {
        throw ToolError(path + ": cannot write");
    }
}

std::unique_ptr<LoadedShow> LoadShow(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ToolError(path + ": cannot open (" + std::strerror(errno) + ")");
    }
    const int64_t offset = LocatePayload(path.c_str());
    if (offset < 0) {
        throw ToolError(path + ": not a show payload and holds none");
    }
    auto loaded = std::make_unique<LoadedShow>();
    file.seekg(offset + payload_format::kHeaderSize);
    file.read(reinterpret_cast<char*>(&loaded->version), sizeof loaded->version);
    if (loaded->version < payload_format::kOldestVersion) {
        throw ToolError(path + ": show payload of version " + std::to_string(loaded->version) +
                        "; versions from " + std::to_string(payload_format::kOldestVersion) + " on are read");
    }
    loaded->panel = std::make_unique<PanelStyle>();
    if (ReadWith(path, offset, loaded->show, loaded->panel.get())) {
        return loaded;
    }
    loaded->panel.reset();
    loaded->show = Show();
    if (!ReadWith(path, offset, loaded->show, nullptr)) {
        throw ToolError(path + ": damaged or truncated show payload");
    }
    return loaded;
}
