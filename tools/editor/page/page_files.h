#pragma once

#include <string_view>
#include <vector>

// The files of the editor's page as the build embedded them
// (tools/editor/page/): its script as its modules (script/), in the order
// they run.
struct PageFiles {
    std::string_view html;
    std::string_view css;
    std::vector<std::string_view> scripts;
};

PageFiles EmbeddedPageFiles();
