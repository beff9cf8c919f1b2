#pragma once

#include <optional>
#include <string>

// Texts in a payload are Windows-1252 bytes; the JSON description holds them
// as Unicode (UTF-8). The five bytes 1252 leaves undefined map to the control
// characters of the same number, so every byte string converts both ways.

// The UTF-8 form of Windows-1252 bytes.
std::string AnsiToUtf8(const std::string& ansi);

// The Windows-1252 bytes of UTF-8 text; empty when the text is not valid
// UTF-8, holds a NUL or a character that Windows-1252 cannot hold.
std::optional<std::string> Utf8ToAnsi(const std::string& utf8);
