/*
 * Converts strings between UTF-8 and UTF-16 in two calls each, one to measure the result and one
 * to fill a string of that length.
 */
#include "framework/win32/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace win32 {

std::wstring Widen(const std::string& text)
{
    // An empty string returns early, because the Win32 conversion fails on a length of zero.
    if (text.empty()) {
        return std::wstring();
    }
    const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(std::max(count, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), count);
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    if (text.empty()) {
        return std::string();
    }
    const int count = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(size_t(std::max(count, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), count, nullptr, nullptr);
    return narrow;
}

}  // namespace win32
