#pragma once

#include <string>

// A page that forwards the browser to the editor's address, in a folder of
// its own that only the user may enter: the browser is handed the page's
// name, so the token never stands on a command line that every local user
// can read. Removed with the object.
class OpeningPage {
public:
    // Writes the page, in $XDG_RUNTIME_DIR when set, else in /tmp. Throws
    // ToolError.
    explicit OpeningPage(const std::string& url);
    ~OpeningPage();
    OpeningPage(const OpeningPage&) = delete;
    OpeningPage& operator=(const OpeningPage&) = delete;

    const std::string& Path() const { return m_path; }

private:
    void Write(const std::string& url) const;

    std::string m_folder;
    std::string m_path;
};
