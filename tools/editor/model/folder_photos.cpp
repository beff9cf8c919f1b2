#include "tools/editor/model/folder_photos.h"

#include "tools/common/tool_error.h"
#include "tools/photos/photo_io.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The path made absolute with its links resolved; empty when it cannot be.
fs::path RealPath(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : path, error);
    const fs::path real = error ? fs::path() : fs::weakly_canonical(absolute, error);
    return error ? fs::path() : real;
}

}  // namespace

FolderPhotos::FolderPhotos(const fs::path& folder) : m_folder(RealPath(folder))
{
}

std::unique_ptr<Raster> FolderPhotos::Load(const std::string& path)
{
    const fs::path real = RealPath(path);
    const auto [folderEnd, realAt] = std::mismatch(m_folder.begin(), m_folder.end(), real.begin(), real.end());
    if (m_folder.empty() || real.empty() || folderEnd != m_folder.end() || realAt == real.end()) {
        throw ToolError(path + ": the editor reads photos only from the description's folder " + m_folder.string() +
                        " and below, and this one " +
                        (real.empty() ? "cannot be located" : "leads to " + real.string()));
    }
    std::error_code error;
    const fs::file_time_type modified = fs::last_write_time(real, error);
    const std::uintmax_t size = error ? 0 : fs::file_size(real, error);
    Decoded& decoded = m_decoded[real];
    if (error || decoded.photo == nullptr || decoded.modified != modified || decoded.size != size) {
        decoded.photo = ReadPhoto(path);
        decoded.modified = modified;
        decoded.size = size;
    }
    return std::make_unique<Raster>(*decoded.photo);
}
