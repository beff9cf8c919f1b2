#pragma once

#include "show/raster.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The photos an edited description may name: only those inside its own
// folder, each decoded once and shared by every slot that names it. Kept
// are the photos a built show holds and, up to kKeptUnusedBytes, those
// the last build named; any other is dropped after each build.
class FolderPhotos {
public:
    // The most bytes of decoded photos kept that no show holds.
    static constexpr size_t kKeptUnusedBytes = size_t(512) << 20;

    explicit FolderPhotos(const std::filesystem::path& folder);

    // The photo at `path` as a picture of its own that shares the decoded
    // rows (SharedPhotoRaster). Throws ToolError for a path that leads out
    // of the folder (through "..", an absolute path or a symbolic link),
    // checked on the file as opened, and as ReadPhoto does. A file that
    // changed on the disk since it was decoded is decoded afresh.
    std::unique_ptr<Raster> Load(const std::string& path);

    // Starts a build: the photos loaded from now on are the ones it names.
    void StartBuild();
    // Once the build's show is in place or refused: drops every photo that
    // no show holds and the build did not name, and then, while those no
    // show holds take more than kKeptUnusedBytes, more of them.
    void DropUnused();
    // The bytes of the decoded photos kept, each counted once.
    size_t DecodedBytes() const;

private:
    // Throws ToolError unless `real`, where `path` leads, lies in the folder.
    void RequireInside(const std::string& path, const std::filesystem::path& real) const;

    // A photo as decoded, and the file it was decoded from.
    struct Decoded {
        dev_t device = 0;
        ino_t inode = 0;
        struct timespec modified {};
        off_t size = 0;
        std::shared_ptr<const Raster> photo;
        uint64_t build = 0;  // the last build that named it
    };

    std::filesystem::path m_folder;  // without links, absolute
    uint64_t m_build = 0;
    std::map<std::filesystem::path, Decoded> m_decoded;
};
