/*
 * Decodes photos from one folder and keeps them by their resolved path, so that names leading to
 * the same file share one decoded picture. Load checks where a path leads, decodes the file if it
 * is new or changed, and marks it with the current build number. StartBuild raises that number,
 * and DropUnused later tells by it and by the reference counts which photos may go. The calls
 * share the cache without a lock.
 */
#include "tools/editor/model/folder_photos.h"

#include "tools/common/tool_error.h"
#include "tools/editor/model/shared_photo_raster.h"
#include "tools/photos/photo_file.h"
#include "tools/photos/photo_io.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The path made absolute with its links resolved; empty when it cannot be.
fs::path RealPath(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : path, error);
    // Resolves links in the part of the path that exists and keeps the rest, so a missing file
    // still gets a path that can be checked against the folder.
    const fs::path real = error ? fs::path() : fs::weakly_canonical(absolute, error);
    return error ? fs::path() : real;
}

size_t PhotoBytes(const Raster& photo)
{
    // Counts one row more than the height: 3 rows with a stride of 12 count as 48 bytes.
    return (static_cast<size_t>(photo.height) + 1) * static_cast<size_t>(photo.stride);
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FolderPhotos::FolderPhotos(const fs::path& folder) : m_folder(RealPath(folder))
{
}

void FolderPhotos::RequireInside(const std::string& path, const fs::path& real) const
{
    // Compares whole path components, so for the folder /a/show the path /a/show/x.jpg passes,
    // while /a/show2/x.jpg stops at the second component. The folder itself is refused too, as
    // nothing of the path is left after it.
    const auto [folderEnd, realAt] = std::mismatch(m_folder.begin(), m_folder.end(), real.begin(), real.end());
    if (m_folder.empty() || real.empty() || folderEnd != m_folder.end() || realAt == real.end()) {
        throw ToolError(path + ": the editor reads photos only from the description's folder " + m_folder.string() +
                        " and below, and this one " +
                        (real.empty() ? "cannot be located" : "leads to " + real.string()));
    }
}

std::unique_ptr<Raster> FolderPhotos::Load(const std::string& path)
{
    // The name is checked before anything outside the folder is opened;
    // then where the opened file lies is checked, and that file is read: a
    // name changed in between changes neither.
    RequireInside(path, RealPath(path));
    const PhotoFile file(path);
    const fs::path real = file.RealPath();
    RequireInside(path, real);
    const struct stat& status = file.Status();
    // Makes an empty entry for a new path. If ReadPhoto throws, the entry stays without a photo
    // until DropUnused erases it; an entry that had a photo keeps its old file details, so the
    // next Load tries again.
    Decoded& decoded = m_decoded[real];
    if (decoded.photo == nullptr || decoded.device != status.st_dev || decoded.inode != status.st_ino ||
        !SameTime(decoded.modified, status.st_mtim) || decoded.size != status.st_size) {
        decoded.photo = ReadPhoto(file);
        decoded.device = status.st_dev;
        decoded.inode = status.st_ino;
        decoded.modified = status.st_mtim;
        decoded.size = status.st_size;
    }
    decoded.build = m_build;
    return std::make_unique<SharedPhotoRaster>(decoded.photo);
}

void FolderPhotos::StartBuild()
{
    ++m_build;
}

void FolderPhotos::DropUnused()
{
    // Held by the cache alone: no show shows it.
    const auto unused = [](const Decoded& decoded) { return decoded.photo.use_count() <= 1; };
    size_t unusedBytes = 0;
    for (auto at = m_decoded.begin(); at != m_decoded.end();) {
        // An unused photo of an earlier build goes whatever its size, and so does an entry whose
        // decoding failed. What stays is either in use or named by this build.
        if (unused(at->second) && (at->second.build != m_build || at->second.photo == nullptr)) {
            at = m_decoded.erase(at);
            continue;
        }
        if (unused(at->second)) {
            unusedBytes += PhotoBytes(*at->second.photo);
        }
        ++at;
    }
    // Drops unused photos in path order until the rest fit: three of 200 MiB make 600, so the
    // first goes and 400 stay. The subtraction cannot pass zero, as each of these sizes was added
    // in the loop above.
    for (auto at = m_decoded.begin(); at != m_decoded.end() && unusedBytes > kKeptUnusedBytes;) {
        if (unused(at->second)) {
            unusedBytes -= PhotoBytes(*at->second.photo);
            at = m_decoded.erase(at);
        } else {
            ++at;
        }
    }
}

size_t FolderPhotos::DecodedBytes() const
{
    size_t bytes = 0;
    for (const auto& [path, decoded] : m_decoded) {
        bytes += decoded.photo == nullptr ? 0 : PhotoBytes(*decoded.photo);
    }
    return bytes;
}
