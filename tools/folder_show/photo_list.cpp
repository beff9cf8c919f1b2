/*
 * Flattens a mixed list of files and folders into one list of photo files. The arguments keep
 * their order, and sorting happens only within each folder. The ending test applies to folder
 * entries alone, so a file named directly is taken whatever its ending. One bad path ends the
 * whole call with ToolError, so no partial list is returned.
 */
#include "tools/folder_show/photo_list.h"

#include "tools/common/tool_error.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

bool NamedAsPhoto(const std::filesystem::path& path)
{
    static const std::array<const char*, 7> kEndings = {".jpg", ".jpeg", ".png", ".webp", ".heic", ".heif", ".avif"};
    std::string ending = path.extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of non-ASCII names can be.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kEndings.begin(), kEndings.end(), ending) != kEndings.end();
}

std::vector<std::string> ListPhotos(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        throw ToolError("no photos given: name photos or folders of photos");
    }
    std::vector<std::string> photos;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            std::vector<std::string> inFolder;
            for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
                if (entry.is_regular_file(error) && NamedAsPhoto(entry.path())) {
                    inFolder.push_back(entry.path().string());
                }
            }
            // A folder that cannot be opened yields no entries, so this test must precede the one
            // for emptiness to report the real cause.
            if (error) {
                throw ToolError(path + ": cannot list the folder (" + error.message() + ")");
            }
            if (inFolder.empty()) {
                throw ToolError(path + ": no photos in the folder (.jpg, .jpeg, .png, .webp, .heic, .heif, .avif)");
            }
            // Directory iteration has no defined order. The comparison is by character, so b10.jpg
            // comes before b2.jpg.
            std::sort(inFolder.begin(), inFolder.end());
            photos.insert(photos.end(), inFolder.begin(), inFolder.end());
        } else if (std::filesystem::exists(path, error)) {
            photos.push_back(path);
        } else {
            throw ToolError(path + ": no such photo or folder");
        }
    }
    return photos;
}
