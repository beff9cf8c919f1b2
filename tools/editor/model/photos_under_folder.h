#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The most photos the editor lists from a folder.
inline constexpr size_t kMostListedPhotos = 1000;

// The photo files in the folder and below (by their names, as showtool new
// takes them), as an image table names them: relative to the folder, with
// '/' between folders, in name order. Hidden files and folders, and folders
// reached through a link, are left out; at most kMostListedPhotos.
std::vector<std::string> PhotosUnderFolder(const std::filesystem::path& folder);
