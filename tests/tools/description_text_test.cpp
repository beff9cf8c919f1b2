// A description's text parsed as the JSON library parses it, key order and
// repeated keys included, and in time linear in the text however many keys
// an object has (bench/tools/description_parse_bench).
#include "tools/description/description_text.h"
#include "tools/common/tool_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(DescriptionText, ParsesAsTheJsonLibraryDoes)
{
    for (const std::string text : {
             R"({"steps": [{}], "loop": true, "canvasWidth": 640})",
             R"({"b": 1, "a": 2, "b": 3})",  // a repeated key keeps its place, takes its last value
             R"({"a": {"x": [1, {"y": null}, [2.5, -3]], "x": "again"}, "z": {}})",
             R"([{"k": "\u00e9\ud83c\udf1e"}, 18446744073709551615, -9223372036854775808, 1e300, false])",
             R"("just text")",
             R"(  {"nested": [[[[{"deep": [[]]}]]]]}  )",
         }) {
        SCOPED_TRACE(text);
        const Json parsed = ParseDescriptionText(text, "show.json");
        EXPECT_EQ(parsed, Json::parse(text));
        EXPECT_EQ(parsed.dump(), Json::parse(text).dump());
    }
}

TEST(DescriptionText, RefusesWhatIsNoJsonOrNestedTooDeep)
{
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {R"({"steps": [)", "show.json: not valid JSON ([json.exception.parse_error.101]"},
        {R"({"a": 1} x)", "show.json: not valid JSON ("},
        {"", "show.json: not valid JSON ("},
        {std::string(65, '[') + std::string(65, ']'), nullptr},
        {std::string(66, '[') + std::string(66, ']'), "show.json: not a description: nested deeper than 64 levels"},
        {std::string(65, '[') + "1" + std::string(65, ']'), "nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        if (c.expected == nullptr) {
            EXPECT_NO_THROW(ParseDescriptionText(c.text, "show.json"));
            continue;
        }
        try {
            ParseDescriptionText(c.text, "show.json");
            ADD_FAILURE() << "parsed";
        } catch (const ToolError& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.expected), std::string::npos) << refusal.what();
        }
    }
}

// The editor's largest request: an object of 358,784 keys, the first one
// repeated at the end.
TEST(DescriptionText, AnObjectOfManyKeysKeepsThemAllInOrder)
{
    constexpr int kKeys = 358784;
    std::string text = "{";
    char key[32];
    for (int i = 0; i < kKeys; ++i) {
        std::snprintf(key, sizeof key, "\"k%06d\":%d,", i, i);
        text += key;
    }
    text += "\"k000000\":\"last\"}";
    const Json parsed = ParseDescriptionText(text, "show.json");
    ASSERT_EQ(parsed.size(), static_cast<size_t>(kKeys));
    EXPECT_EQ(parsed.begin().key(), "k000000");
    EXPECT_EQ(parsed.front(), "last");
    EXPECT_EQ((--parsed.end()).key(), "k358783");
    EXPECT_EQ(parsed["k123456"], 123456);
}

}  // namespace
