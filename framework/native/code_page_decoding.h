#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The Windows code page of a font character set (1252 for ANSI and DEFAULT).
int CodePageOfCharSet(uint8_t charSet);

// Converts bytes of a Windows code page to code points with iconv; bytes it
// cannot convert become U+FFFD.
std::u32string DecodeCodePage(int codePage, const char* bytes, size_t count);
