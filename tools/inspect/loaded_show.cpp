/*
 * Loads a show by finding its payload in the file and reading it up to twice: first with a panel
 * record, then without one. The second reading counts only if the size computed from the show
 * reaches exactly to the end of the file, which tells a payload that has no panel from one whose
 * panel is damaged. Failures are thrown as ToolError with the path in front.
 */
#include "tools/inspect/loaded_show.h"

#include "show/payload_format.h"
#include "show/payload_locator.h"
#include "show/show_file_reader.h"
#include "tools/common/tool_error.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Opens the file anew on each call, so a second reading does not depend on where the first one
// stopped. A null panel asks for a reading without the panel record.
bool ReadWith(const std::string& path, int64_t offset, Show& show, PanelStyle* panel)
{
    PayloadReader stream;
    if (!stream.Open(path.c_str())) {
        return false;
    }
    stream.Seek(offset, SEEK_SET);
    return ShowFileReader().ReadShow(stream, show, panel);
}

// Bytes of a payload without panel record that holds this show: what the
// screen saver's read consumes.
int64_t PayloadSizeWithoutPanel(const Show& show, int32_t version)
{
    // An empty slot still takes 4 bytes. The stride is widened to 64 bits before the
    // multiplication so that a large picture cannot overflow it.
    const auto pictureSize = [](const Raster* picture) -> int64_t {
        return picture == nullptr ? 4 : 8 + int64_t{picture->stride} * picture->height + payload_format::kImageNameSize;
    };
    const int64_t keyPointSize = version >= payload_format::kCompactKeyPointVersion ? 12 : 24;
    // Header, settings and show caption; frame picture flags; canvas, reserved, step count; image count.
    int64_t size = payload_format::kHeaderSize + 4 * 12 + payload_format::kCaptionSize + 4 * 3 + 4 * 4 + 4;
    // Unlike an empty image slot, an absent frame picture or mask adds nothing here.
    if (show.framePicture != nullptr) {
        size += pictureSize(show.framePicture.get());
    }
    if (show.frameMask != nullptr) {
        size += pictureSize(show.frameMask.get());
    }
    // A step with 50 key points takes 1320 + 2 * 12 * 50 = 2520 bytes in the compact form and 3720
    // in the older one.
    for (int32_t i = 0; i < show.stepCount; ++i) {
        size += 1320 + 2 * keyPointSize * show.steps[i]->pointCount;
    }
    for (int32_t slot = 1; slot < show.imageCount; ++slot) {
        size += pictureSize(show.images[slot].get());
    }
    return size;
}

// Refuses a path that names a folder or a device instead of a file.
void RequireRegularFile(const std::string& path)
{
    struct stat info {};
    // A path that stat fails on passes, so that the opening that follows reports the reason.
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw ToolError(path + ": not a regular file");
    }
}

}  // namespace

std::string ReadFileBytes(const std::string& path)
{
    RequireRegularFile(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ToolError(path + ": cannot open (" + std::strerror(errno) + ")");
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw ToolError(path + ": cannot read");
    }
    return bytes;
}

std::unique_ptr<LoadedShow> LoadShow(const std::string& path)
{
    RequireRegularFile(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ToolError(path + ": cannot open (" + std::strerror(errno) + ")");
    }
    const int64_t offset = LocatePayload(path.c_str());
    if (offset < 0) {
        // The >> skips leading white space, so an indented description is still recognised. In an
        // empty file `first` does not become a brace and the general message is used.
        char first = 0;
        file >> first;
        throw ToolError(path + (first == '{' ? ": a show description, not a show; build it first: showtool build " +
                                                   path + " -o show.bin"
                                             : ": not a show payload and holds none"));
    }
    auto loaded = std::make_unique<LoadedShow>();
    // The version sits right after the header. It is needed again below, where it decides the key
    // point size.
    file.seekg(offset + payload_format::kHeaderSize);
    file.read(reinterpret_cast<char*>(&loaded->version), sizeof loaded->version);
    if (loaded->version < payload_format::kOldestVersion) {
        throw ToolError(path + ": show payload of version " + std::to_string(loaded->version) + "; versions from " +
                        std::to_string(payload_format::kOldestVersion) + " on are read");
    }
    loaded->panel = std::make_unique<PanelStyle>();
    if (ReadWith(path, offset, loaded->show, loaded->panel.get())) {
        return loaded;
    }
    // The failed reading may have left parts of a show behind, so the second starts from an empty
    // one. The null panel also tells callers that there is no panel record.
    loaded->panel.reset();
    loaded->show = Show();
    // Without a panel record the payload must end after its images; bytes
    // beyond them are a damaged panel record.
    file.clear();
    file.seekg(0, std::ios::end);
    // Counted from the start of the payload, so a program in front of it does not matter: 10500
    // bytes with the payload at 500 leave 10000.
    const int64_t available = static_cast<int64_t>(file.tellg()) - offset;
    // The order matters: the size is computed from the steps and images, which can be relied on
    // only after a successful reading.
    if (!ReadWith(path, offset, loaded->show, nullptr) ||
        PayloadSizeWithoutPanel(loaded->show, loaded->version) != available) {
        throw ToolError(path + ": damaged or truncated show payload");
    }
    return loaded;
}
