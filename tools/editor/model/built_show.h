#pragma once

#include "tools/common/json_fields.h"
#include "tools/editor/model/folder_photos.h"
#include "tools/inspect/loaded_show.h"

#include <memory>
#include <string>
#include <vector>

// An edited description as showtool build makes it into a payload and as
// the programs read that payload back, and what build would warn about it.
struct BuiltShow {
    std::unique_ptr<LoadedShow> loaded;
    std::vector<std::string> warnings;
};

// Builds the description as if it were the file at `path`, its photos from
// `photos`, as the photos of a new build. Throws ToolError with the message showtool build would print
// after "showtool build: ".
BuiltShow BuildShow(const Json& description, const std::string& path, FolderPhotos& photos);
