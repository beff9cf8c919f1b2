/*
 * Decodes code page bytes to UTF-16 with MultiByteToWideChar, then joins surrogate pairs into
 * UTF-32.
 */
#include "framework/native/code_page_decoding.h"

#include <windows.h>

#include <string>

std::u32string DecodeCodePage(int codePage, const char* bytes, size_t count)
{
    std::u32string out;
    // The Windows call takes an int length and treats zero as an error.
    if (count == 0 || count > size_t(INT_MAX)) {
        return out;
    }
    // This first call only measures.
    const int wideCount = MultiByteToWideChar(UINT(codePage), 0, bytes, int(count), nullptr, 0);
    if (wideCount <= 0) {
        return std::u32string(count, U'\uFFFD');
    }
    std::wstring wide(size_t(wideCount), L'\0');
    MultiByteToWideChar(UINT(codePage), 0, bytes, int(count), wide.data(), wideCount);
    // UTF-16 to code points; a lone surrogate becomes U+FFFD.
    for (size_t i = 0; i < wide.size(); ++i) {
        const char32_t unit = char32_t(wide[i]);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            out.push_back(U'\uFFFD');
        } else {
            out.push_back(unit);
        }
    }
    return out;
}
