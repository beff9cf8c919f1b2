/*
 * Reads typed fields out of one JSON object and turns each misfit into a FieldError with a
 * readable place and a JSON pointer. The typed readers go through Find, which notes the key in
 * m_read, and give back the fallback when the field is absent. Finish compares the object with
 * those notes, so it belongs after the last read.
 */
#include "tools/common/json_fields.h"

#include "tools/common/nearest_name.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

// A value as a message shows it: its JSON text, shortened when long.
std::string Shown(const Json& value)
{
    constexpr size_t kLongest = 40;
    const std::string text = value.dump();
    if (text.size() <= kLongest) {
        return text;
    }
    // 37 bytes and the three dots make 40. A character that straddles the cut is dropped whole.
    size_t cut = kLongest - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 sequence
    }
    return text.substr(0, cut) + "...";
}

}  // namespace

// The object is kept by reference and must outlive this reader. `where` is put straight before a
// key, so it has to bring its own separator.
JsonFields::JsonFields(const Json& object, std::string where, std::string pointer)
    : m_object(object), m_where(std::move(where)), m_pointer(std::move(pointer))
{
    if (!object.is_object()) {
        throw FieldError(m_where + "must be an object {...}, not " + Shown(object), m_pointer);
    }
}

const Json* JsonFields::Find(const std::string& key)
{
    // Noted even when the object lacks the key, so that Finish can suggest it for a misspelt one.
    m_read.insert(key);
    const auto found = m_object.find(key);
    return found == m_object.end() ? nullptr : &*found;
}

std::string JsonFields::Where(const std::string& key) const
{
    return m_where + key;
}

std::string JsonFields::Pointer(const std::string& key) const
{
    // Appending through json_pointer escapes the key: "a/b" becomes "/a~1b" and stays one level.
    return (Json::json_pointer(m_pointer) / key).to_string();
}

void JsonFields::Refuse(const std::string& key, const std::string& what) const
{
    throw FieldError(Where(key) + " " + what, Pointer(key));
}

void JsonFields::RefuseValue(const std::string& key, const Json& value, const std::string& what) const
{
    throw FieldError(Where(key) + " " + Shown(value) + " " + what, Pointer(key));
}

int32_t JsonFields::Int(const std::string& key, int32_t fallback, int32_t lowest, int32_t highest)
{
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    const std::string range = std::to_string(lowest) + ".." + std::to_string(highest);
    if (!value->is_number_integer()) {
        Refuse(key, "must be a whole number " + range + ", not " + Shown(*value));
    }
    const int64_t number = value->get<int64_t>();
    // A value above the int64_t range would wrap in `number`: 18446744073709551615 turns into -1,
    // which could pass the range check below. The unsigned comparison refuses it first.
    if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(highest)) {
        Refuse(key, "must be " + range + ", not " + Shown(*value));
    }
    if (number < lowest || number > highest) {
        Refuse(key, "must be " + range + ", not " + std::to_string(number));
    }
    return static_cast<int32_t>(number);
}

bool JsonFields::Flag(const std::string& key, bool fallback)
{
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Refuse(key, "must be true or false, not " + Shown(*value));
    }
    return value->get<bool>();
}

double JsonFields::Number(const std::string& key, double fallback, double lowest, double highest)
{
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_number()) {
        Refuse(key, "must be a number, not " + Shown(*value));
    }
    const double number = value->get<double>();
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    if (!(number >= lowest && number <= highest)) {
        Refuse(key, "must lie in " + Json(lowest).dump() + ".." + Json(highest).dump() + ", not " + Shown(*value));
    }
    return number;
}

std::string JsonFields::Text(const std::string& key, const std::string& fallback)
{
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        Refuse(key, "must be a text in quotes, not " + Shown(*value));
    }
    return value->get<std::string>();
}

uint32_t JsonFields::Colour(const std::string& key, uint32_t fallback)
{
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    const std::string text = value->is_string() ? value->get<std::string>() : std::string();
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    int used = 0;
    // %2x by itself also takes a sign or a leading space, so "#+1+2+3" would scan as three numbers
    // in seven characters; the search for those characters refuses it. A value that is not a
    // string arrives here as empty text and fails on its length.
    if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x%n", &red, &green, &blue, &used) != 3 || used != 7 ||
        text.find_first_of("+- ") != std::string::npos) {
        Refuse(key, "must be a colour \"#RRGGBB\", not " + Shown(*value));
    }
    // Red lands in the lowest byte: "#FF8000" gives 0x000080FF.
    return red | (green << 8) | (blue << 16);
}

void JsonFields::Finish() const
{
    // Stops at the first unread key in the object's order. A field that is read only under some
    // condition is refused here whenever that condition did not hold.
    for (const auto& [key, value] : m_object.items()) {
        if (m_read.count(key) == 0) {
            throw FieldError(m_where + key + " is not a field here" +
                                 DidYouMean(key, std::vector<std::string>(m_read.begin(), m_read.end())),
                             Pointer(key));
        }
    }
}

Json FloatValue(float value)
{
    char text[32];
    // to_chars writes no terminator, which strtod needs; the size passed above keeps one byte free
    // for it.
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    const double decimal = std::strtod(text, nullptr);
    // For 0.1f the text is "0.1", so the JSON shows 0.1 and not 0.10000000149011612.
    return static_cast<float>(decimal) == value ? Json(decimal) : Json(static_cast<double>(value));
}
