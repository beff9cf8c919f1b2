#pragma once

#include <string>
#include <string_view>

// Text from outside (names on the disk, request paths and queries) as the
// editor's JSON answers can hold it: valid UTF-8 kept as it is, every other
// byte written as \xHH.
std::string EscapedText(std::string_view bytes);

// Whether the bytes are valid UTF-8: no stray or missing continuation
// bytes, no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);
