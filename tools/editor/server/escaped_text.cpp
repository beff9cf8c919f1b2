/*
 * Walks through bytes one UTF-8 character at a time, with one shared check that answers a
 * character's length, or 0 where none begins. EscapedText writes such a byte as an escape and
 * tries again at the next, while IsUtf8 stops there with false.
 */
#include "tools/editor/server/escaped_text.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 character at `at`, 0 when there is none.
size_t Utf8CharacterLength(std::string_view bytes, size_t at)
{
    const auto byte = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t first = byte(at);
    if (first < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t lowest = 0x80;  // the second byte's range, narrowed against overlong and surrogate forms
    uint8_t highest = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form and ED A0 80 a surrogate; both fail on their second
        // byte.
        lowest = first == 0xE0 ? 0xA0 : 0x80;
        highest = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        lowest = first == 0xF0 ? 0x90 : 0x80;
        highest = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so that a character cut off at the end is not read past it.
    if (bytes.size() - at < length || byte(at + 1) < lowest || byte(at + 1) > highest) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string EscapedText(std::string_view bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = Utf8CharacterLength(bytes, at);
        if (length == 0) {
            const auto byte = static_cast<uint8_t>(bytes[at]);
            text += "\\x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 15];
            // Only one byte is passed over: in E2 41 the first becomes \xE2 and the A after it is
            // kept.
            ++at;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

bool IsUtf8(std::string_view bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = Utf8CharacterLength(bytes, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}
