#include "tools/description/description_text.h"

namespace {

constexpr int kDeepestNesting = 64;

}  // namespace

Json ParseDescriptionText(const std::string& text, const std::string& path)
{
    const auto limitDepth = [&path](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepestNesting) {
            throw ToolError(path + ": not a description: nested deeper than " + std::to_string(kDeepestNesting) +
                            " levels");
        }
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const Json::exception& error) {
        throw ToolError(path + ": not valid JSON (" + error.what() + ")");
    }
}
