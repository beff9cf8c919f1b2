#pragma once

#include <string>

// Text in UTF-8 as UTF-16 for the wide Win32 calls, and back.
namespace win32 {

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace win32
