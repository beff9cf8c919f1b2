/*
 * Carries out the tests' requests with direct Win32 calls, turning window numbers into handles and
 * UTF-8 text into wide strings and back. TemporaryFolder creates its folder on construction and
 * has RemoveTree clear it on destruction.
 */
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

void SendLeftButton(uintptr_t window, bool down, int x, int y)
{
    // SendMessageW returns after the window has handled the message, so PointerHolder can be asked
    // right away. MAKELPARAM keeps 16 bits of each coordinate, enough for a negative one such as
    // -30.
    SendMessageW(reinterpret_cast<HWND>(window), down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0,
                 MAKELPARAM(x, y));
}

uintptr_t PointerHolder()
{
    return reinterpret_cast<uintptr_t>(GetCapture());
}

void HoldPointer(uintptr_t window)
{
    SetCapture(reinterpret_cast<HWND>(window));
}

void LetPointerGo()
{
    ReleaseCapture();
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(win32::Widen(commandLine).c_str(), &count);
    std::vector<std::string> result;
    // A failed split gives null, and so an empty result; LocalFree accepts null too.
    for (int i = 0; words && i < count; ++i) {
        result.push_back(win32::Narrow(words[i]));
    }
    LocalFree(words);
    return result;
}

namespace {

// Removes a folder with its files and folders, read-only ones too.
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two entries would recurse without end.
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses a read-only file.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Only an empty folder can be removed, so this comes last, after the search handle is closed.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

TemporaryFolder::TemporaryFolder()
{
    wchar_t base[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, base);
    // A length of MAX_PATH or more means the buffer was too small and holds no usable path.
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring folder = std::wstring(base, length) + L"framework-test-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        // Creation fails if the name exists, so success proves the folder is new; otherwise the
        // next number is tried.
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            m_path = win32::Narrow(folder);
            return;
        }
    }
}

TemporaryFolder::~TemporaryFolder()
{
    if (!m_path.empty()) {
        RemoveTree(win32::Widen(m_path));
    }
}

bool MakeReadOnly(const std::string& path)
{
    return SetFileAttributesW(win32::Widen(path).c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
}

}  // namespace testwin
