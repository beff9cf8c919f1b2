/*
 * Builds the page as one string by putting the style sheet and the joined script modules in place
 * of their markers in the embedded HTML; a marker that is not found leaves the page unchanged.
 */
#include "tools/editor/server/editor_page.h"

#include "tools/editor/page/page_files.h"

namespace {

// Puts `contents` in place of the marker's first occurrence.
void ReplaceMarker(std::string& page, std::string_view marker, std::string_view contents)
{
    const size_t at = page.find(marker);
    if (at != std::string::npos) {
        page.replace(at, marker.size(), contents);
    }
}

}  // namespace

std::string EditorPage()
{
    const PageFiles files = EmbeddedPageFiles();
    std::string page(files.html);
    ReplaceMarker(page, "<!-- editor.css -->", files.css);
    std::string script;
    for (std::string_view module : files.scripts) {
        script += module;
    }
    ReplaceMarker(page, "<!-- editor.js -->", script);
    return page;
}
