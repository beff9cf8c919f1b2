// A show description (JSON), read as showtool build reads it, with the
// photos it names from a folder that holds one small PNG.
#include "tools/common/tool_error.h"
#include "tools/description/show_description.h"
#include "tools/photos/photo_io.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A folder that holds photo.png, 6 x 4 pixels, removed at exit.
struct PhotoFolder {
    PhotoFolder()
    {
        char pattern[] = "/tmp/fuzz-description-XXXXXX";
        path = mkdtemp(pattern);
        WritePng(Raster(6, 4), (path / "photo.png").string());
    }
    ~PhotoFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PhotoFolder folder;
    const std::filesystem::path description = folder.path / "show.json";
    try {
        std::ofstream(description, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        ReadShowDescription(description.string());
    } catch (const ToolError&) {
    }
    return 0;
}
