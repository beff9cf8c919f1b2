/*
 * Does the file work beneath the INI settings on Windows, widening UTF-8 paths for the wide calls.
 * A write fills a temporary file beside the target, flushes it and moves it over the target, so a
 * failure before the move leaves the old file as it was. The process id in the temporary's name
 * lets RemoveStaleTemporaries recognise what ended processes left behind.
 */
#include "framework/native/profile_file.h"

#include "framework/win32/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace profile {
namespace {

// A write goes to "<file>.tmp<process id>" first.
constexpr const wchar_t* kTemporarySuffix = L".tmp";

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

}  // namespace

// A missing file or folder counts as success and leaves *text alone, so that a first write can go
// on to create it.
bool ReadText(const std::string& path, std::string* text)
{
    // Sharing all three kinds of access lets other processes write, replace or delete the file
    // while it is open here.
    HANDLE file =
        CreateFileW(win32::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size{};
    bool readable = GetFileSizeEx(file, &size) != FALSE;
    if (readable && GetFileType(file) == FILE_TYPE_DISK && size.QuadPart <= kLargestFile) {
        // The spare byte lets the loop reach end of file, where ReadFile succeeds with n at 0. It
        // also shows when the file has grown past the limit since its size was taken; the text is
        // then dropped.
        text->resize(size_t(size.QuadPart) + 1);
        size_t got = 0;
        while (got < text->size()) {
            DWORD n = 0;
            if (!ReadFile(file, text->data() + got, DWORD(text->size() - got), &n, nullptr)) {
                readable = false;
                break;
            }
            if (n == 0) {
                break;
            }
            got += n;
        }
        text->resize(got <= size_t(kLargestFile) ? got : 0);
    }
    CloseHandle(file);
    return readable;
}

// A file that is missing or whose attributes cannot be read does not count as read-only, and
// neither does a folder.
bool IsReadOnly(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(win32::Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

bool MakeFolders(const std::string& path)
{
    const std::wstring wide = win32::Widen(path);
    // Past a drive's root ("C:\") or a share's name ("\\server\share\").
    size_t start = wide.size() > 2 && wide[1] == L':' ? 3 : 1;
    if (wide.size() > 2 && IsSeparator(wide[0]) && IsSeparator(wide[1])) {
        start = wide.find_first_of(L"\\/", wide.find_first_of(L"\\/", 2) + 1);
    }
    // For "C:\a\b\c.ini" the search starts at 3 and makes "C:\a" and "C:\a\b"; the part after the
    // last separator is the file and is left out.
    for (size_t slash = wide.find_first_of(L"\\/", start); slash != std::wstring::npos;
         slash = wide.find_first_of(L"\\/", slash + 1)) {
        const std::wstring folder = wide.substr(0, slash);
        if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
    }
    return true;
}

void RemoveStaleTemporaries(const std::string& path)
{
    const std::wstring wide = win32::Widen(path);
    const size_t slash = wide.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : wide.substr(0, slash);
    const std::wstring prefix = wide.substr(slash == std::wstring::npos ? 0 : slash + 1) + kTemporarySuffix;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        const std::wstring digits = name.substr(std::min(prefix.size(), name.size()));
        // Only a process id may follow the prefix. Nine digits at most keep the number within
        // DWORD, so stoul cannot throw.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of(L"0123456789") != std::wstring::npos) {
            continue;
        }
        const DWORD pid = DWORD(std::stoul(digits));
        // OpenProcess fails for id 0 with the same error as for an ended process, so 0 has to be
        // sorted out beforehand. Our own temporary is left alone.
        if (pid == 0 || pid == GetCurrentProcessId()) {
            continue;
        }
        // Opening can also fail for a living process, for instance when access is denied, so
        // failure alone does not allow the deletion.
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        if (process) {
            CloseHandle(process);
        } else if (GetLastError() == ERROR_INVALID_PARAMETER) {
            // No process has that id any more.
            DeleteFileW((folder + L"\\" + name).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

bool WriteAtomically(const std::string& path, const std::string& text)
{
    const std::wstring target = win32::Widen(path);
    const std::wstring temporary = target + kTemporarySuffix + std::to_wstring(GetCurrentProcessId());
    // An earlier process with the same id may have left this name behind, and CREATE_NEW would
    // then fail.
    DeleteFileW(temporary.c_str());
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    // The data is flushed before the move, so that the final name does not come to stand for
    // contents still in the cache. Flush and close run even after a failed write.
    ok = FlushFileBuffers(file) && ok;
    // The file was opened without sharing, so the handle must be closed before the move or the
    // deletion can work.
    ok = CloseHandle(file) && ok;
    if (ok) {
        ok =
            MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    if (!ok) {
        DeleteFileW(temporary.c_str());
    }
    return ok;
}

// Key "K" and application "A" give "%APPDATA%\K\A.ini"; an empty key drops the middle folder.
std::string FilePath(const std::string& key, const std::string& application)
{
    wchar_t base[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", base, MAX_PATH);
    // On success the length excludes the terminating null; when the buffer is too small it is the
    // size needed, so MAX_PATH or more means base holds no usable value.
    if (length == 0 || length >= MAX_PATH) {
        return "";
    }
    const std::string folder = win32::Narrow(std::wstring(base, length));
    return (key.empty() ? folder : folder + "\\" + key) + "\\" + application + ".ini";
}

}  // namespace profile
