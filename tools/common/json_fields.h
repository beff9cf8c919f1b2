#pragma once

#include "tools/common/tool_error.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, or the exact
// value when rounding through double would change it.
Json FloatValue(float value);

// A refusal of one field of a description: besides the message, the JSON
// pointer of the field ("/steps/2/duration").
class FieldError : public ToolError {
public:
    FieldError(const std::string& message, std::string pointer) : ToolError(message), m_pointer(std::move(pointer)) {}
    const std::string& Pointer() const { return m_pointer; }

private:
    std::string m_pointer;
};

// Reads the fields of one JSON object of a show description. Every refusal
// names the place ("step 3: captionA: colour") and what is wrong; fields the
// object holds but nobody asked for are refused by Finish, so typing
// mistakes do not go unnoticed. Refusals are FieldErrors that carry the
// field's JSON pointer, the object's `pointer` followed by the key.
class JsonFields {
public:
    JsonFields(const Json& object, std::string where, std::string pointer);

    // The value of a field, or nullptr when the object does not hold it.
    const Json* Find(const std::string& key);

    int32_t Int(const std::string& key, int32_t fallback, int32_t lowest, int32_t highest);
    bool Flag(const std::string& key, bool fallback);
    // A number within lowest..highest.
    double Number(const std::string& key, double fallback, double lowest, double highest);
    std::string Text(const std::string& key, const std::string& fallback);
    // A colour "#RRGGBB" as 0x00BBGGRR.
    uint32_t Colour(const std::string& key, uint32_t fallback);

    // Where a field of this object sits, for messages about its value, and
    // its JSON pointer.
    std::string Where(const std::string& key) const;
    std::string Pointer(const std::string& key) const;
    // Refuses the fields nobody read, naming the nearest field it knows.
    void Finish() const;

    // "where key what".
    [[noreturn]] void Refuse(const std::string& key, const std::string& what) const;
    // "where key VALUE what", the value as the description gives it.
    [[noreturn]] void RefuseValue(const std::string& key, const Json& value, const std::string& what) const;

private:
    const Json& m_object;
    std::string m_where;
    std::string m_pointer;
    std::set<std::string> m_read;
};
