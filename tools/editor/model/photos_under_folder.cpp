/*
 * Walks a folder and the folders below it and gives the photos found as sorted relative names.
 */
#include "tools/editor/model/photos_under_folder.h"

#include "tools/folder_show/photo_list.h"

#include <algorithm>

namespace fs = std::filesystem;

std::vector<std::string> PhotosUnderFolder(const fs::path& given)
{
    const fs::path folder = given.empty() ? fs::path(".") : given;
    std::vector<std::string> photos;
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const bool hidden = entry->path().filename().string().rfind('.', 0) == 0;
        if (entry->is_directory(error) && (hidden || entry->is_symlink(error))) {
            // The folder is still visited as an entry, but the walk does not go down into it.
            entry.disable_recursion_pending();
        } else if (!hidden && entry->is_regular_file(error) && NamedAsPhoto(entry->path())) {
            // For the folder shows, the file shows/a/b.jpg is listed as a/b.jpg.
            photos.push_back(entry->path().lexically_relative(folder).generic_string());
            // The limit applies in the order the walk meets the photos, before they are sorted.
            if (photos.size() == kMostListedPhotos) {
                break;
            }
        }
    }
    std::sort(photos.begin(), photos.end());
    return photos;
}
