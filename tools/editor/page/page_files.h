#pragma once

#include <string_view>

// The files of the editor's page as the build embedded them
// (tools/editor/page/).
struct PageFiles {
    std::string_view html;
    std::string_view css;
    std::string_view js;
};

PageFiles EmbeddedPageFiles();
