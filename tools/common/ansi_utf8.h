#pragma once

#include <optional>
#include <string>

// Texts in a payload are Windows-1252 bytes; the JSON description holds them
// as Unicode (UTF-8). The five bytes 1252 leaves undefined map to the control
// characters of the same number, so every byte string converts both ways.

// The UTF-8 form of Windows-1252 bytes.
std::string AnsiToUtf8(const std::string& ansi);

// A character of a text that Windows-1252 cannot hold: its place in the
// text (counting characters from 1) and its code point. A byte that is not
// valid UTF-8 is reported with the code point U+FFFD.
struct UnstorableCharacter {
    size_t position = 0;
    char32_t codePoint = 0;
};

// The Windows-1252 bytes of UTF-8 text; empty when the text is not valid
// UTF-8, holds a NUL or a character that Windows-1252 cannot hold, and then
// `refused`, when given, tells the first such character.
std::optional<std::string> Utf8ToAnsi(const std::string& utf8, UnstorableCharacter* refused = nullptr);

// How a message shows the character: "U+4E2D" and, unless it is a control
// character, the character itself in quotes.
std::string DescribeCharacter(char32_t codePoint);
