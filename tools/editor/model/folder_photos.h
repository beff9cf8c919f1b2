#pragma once

#include "show/raster.h"

#include <sys/stat.h>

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
    // link), checked on the file as opened, and as ReadPhoto does. A file
    // that changed on the disk since it was decoded is decoded afresh.
    std::unique_ptr<Raster> Load(const std::string& path);

private:
    // A photo as decoded, and the file it was decoded from.
    struct Decoded {
        dev_t device = 0;
        ino_t inode = 0;
        struct timespec modified {};
        off_t size = 0;
        std::unique_ptr<Raster> photo;
    };

    std::filesystem::path m_folder;  // without links, absolute
    std::map<std::filesystem::path, Decoded> m_decoded;
};
