#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Whether the file's name ends as a photo's does (.jpg, .jpeg, .png, .webp,
// .heic, .heif, .avif, in any case).
bool NamedAsPhoto(const std::filesystem::path& path);

// The photo files that the paths name: a file as it is, a folder by the
// files in it (not below) whose names end as photos do (.jpg, .jpeg, .png,
// .webp, .heic, .heif, .avif, in any case), in name order. Throws ToolError
// for a path that does not exist, a folder without photos, or no paths.
std::vector<std::string> ListPhotos(const std::vector<std::string>& paths);
