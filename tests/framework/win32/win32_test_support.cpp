#include "tests/framework/win32/win32_test_support.h"

#include "framework/win32/wide_text.h"

#include <windows.h>

namespace testwin {

uint32_t ScreenPixel(uintptr_t window, int x, int y)
{
    HWND hwnd = reinterpret_cast<HWND>(window);
    HDC dc = GetDC(hwnd);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return color;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(win32::Widen(commandLine).c_str(), &count);
    std::vector<std::string> result;
    for (int i = 0; words && i < count; ++i) {
        result.push_back(win32::Narrow(words[i]));
    }
    LocalFree(words);
    return result;
}

std::string MakeTemporaryFolder()
{
    wchar_t base[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, base);
    if (length == 0 || length >= MAX_PATH) {
        return "";
    }
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring folder = std::wstring(base, length) + L"framework-test-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            return win32::Narrow(folder);
        }
    }
    return "";
}

bool MakeReadOnly(const std::string& path)
{
    return SetFileAttributesW(win32::Widen(path).c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
}

}  // namespace testwin
