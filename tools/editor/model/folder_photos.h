#pragma once

#include "show/raster.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The photos an edited description may name: only those inside its own
// folder, each decoded once and handed out as copies.
class FolderPhotos {
public:
    explicit FolderPhotos(const std::filesystem::path& folder);

    // A copy of the photo at `path`. Throws ToolError for a path that leads
    // out of the folder (through "..", an absolute path or a symbolic
    // link), and as ReadPhoto does. A file that changed on the disk since it
    // was decoded is decoded afresh.
    std::unique_ptr<Raster> Load(const std::string& path);

private:
    struct Decoded {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::unique_ptr<Raster> photo;
    };

    std::filesystem::path m_folder;  // without links, absolute
    std::map<std::filesystem::path, Decoded> m_decoded;
};
