#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the Windows tests ask of Win32 directly, behind plain types: their
// sources include the framework's headers, which never meet <windows.h>.
namespace testwin {

// The colour (0x00BBGGRR) of a window's client pixel as the screen shows it.
uint32_t ScreenPixel(uintptr_t window, int x, int y);

// Sends a window the press or the release of the left button at a client
// point, as Windows delivers them.
void SendLeftButton(uintptr_t window, bool down, int x, int y);
// The window that holds the pointer, 0 for none.
uintptr_t PointerHolder();
// Gives the pointer to a window, as a grab does, or takes it back.
void HoldPointer(uintptr_t window);
void LetPointerGo();

// A command line split into words as Windows splits it for a program.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// A new empty folder under the user's temporary folder, removed with all it
// holds when this goes; its path in UTF-8, empty when none could be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Marks a file read-only, as a user may.
bool MakeReadOnly(const std::string& path);

}  // namespace testwin
