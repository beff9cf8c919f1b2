#include "tools/description/description_text.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kDeepestNesting = 64;

// Builds the JSON value as the parser reads it, in time linear in the text:
// each open object keeps an index of its keys, so that a repeated key is
// found without a search through the keys before it. A repeated key keeps
// its first place and takes its last value, as the library's own parser
// does.
class DescriptionBuilder {
public:
    explicit DescriptionBuilder(const std::string& path) : m_path(path) {}

    Json Take() { return std::move(m_root); }

    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Add(Json(value)); }
    bool string(std::string& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Add(Json(Json::binary_t(std::move(value)))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& key)
    {
        Container& object = m_open.back();
        Json::object_t& members = object.value->get_ref<Json::object_t&>();
        const auto [at, added] = object.keys.try_emplace(key, members.size());
        if (added) {
            members.emplace_back(std::move(key), Json());
        }
        m_member = &(members.begin() + static_cast<std::ptrdiff_t>(at->second))->second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        throw ToolError(m_path + ": not valid JSON (" + error.what() + ")");
    }

private:
    // An object or array being read, and for an object where its keys are.
    struct Container {
        Json* value;
        std::unordered_map<std::string, size_t> keys;
    };

    // Puts a value where the text has it and returns where it now lies.
    Json* Place(Json&& value)
    {
        if (m_open.size() > static_cast<size_t>(kDeepestNesting)) {
            throw ToolError(m_path + ": not a description: nested deeper than " + std::to_string(kDeepestNesting) +
                            " levels");
        }
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_open.back().value;
        if (parent.is_array()) {
            Json::array_t& elements = parent.get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *m_member = std::move(value);
        return m_member;
    }

    bool Add(Json&& value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container)
    {
        // The containers that enclose an open one gain no elements until it
        // closes, so where it lies stays put.
        m_open.push_back({Place(std::move(container)), {}});
        return true;
    }

    bool Close()
    {
        m_open.pop_back();
        return true;
    }

    const std::string& m_path;
    Json m_root;
    std::vector<Container> m_open;
    Json* m_member = nullptr;  // where the value of the last key goes
};

}  // namespace

Json ParseDescriptionText(const std::string& text, const std::string& path)
{
    DescriptionBuilder builder(path);
    Json::sax_parse(text, &builder);
    return builder.Take();
}
