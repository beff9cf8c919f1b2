/*
 * Writes a small HTML page that forwards to the given address, inside a newly made folder, and
 * removes both with the object. The constructor makes the folder, sets the paths and then calls
 * Write; a step that fails ends in a ToolError with the text of errno.
 */
#include "tools/editor/server/opening_page.h"

#include "tools/common/tool_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The folder for the page's own folder: the user's runtime folder, which
// is the user's alone, when there is one.
std::string BaseFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    // A value that is relative or names no existing folder is passed over for /tmp.
    if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &status) == 0 && S_ISDIR(status.st_mode)) {
        return runtime;
    }
    return "/tmp";
}

[[noreturn]] void Fail(const std::string& what)
{
    throw ToolError("cannot write the page that opens the editor: " + what + " (" + std::strerror(errno) + ")");
}

}  // namespace

OpeningPage::OpeningPage(const std::string& url)
{
    // mkdtemp makes the folder 0700 whatever the umask.
    std::string pattern = BaseFolder() + "/showtool-edit-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail(pattern);
    }
    m_folder = pattern;
    m_path = m_folder + "/open.html";
    try {
        Write(url);
    } catch (const ToolError&) {
        // The destructor does not run for an object whose constructor throws, so the clean-up is
        // repeated here.
        unlink(m_path.c_str());
        rmdir(m_folder.c_str());
        throw;
    }
}

void OpeningPage::Write(const std::string& url) const
{
    const std::string page =
        "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<meta http-equiv=\"refresh\" content=\"0; url=" + url +
        "\">\n<title>showtool edit</title>\n<p><a href=\"" + url + "\">Open the editor</a></p>\n";
    // O_EXCL makes a file or link already at this name an error instead of writing through it.
    const int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail(m_path);
    }
    size_t written = 0;
    while (written < page.size()) {
        const ssize_t count = write(fd, page.data() + written, page.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            close(fd);
            Fail(m_path);
        }
        // One write may take only part of the page; the next goes on from there.
        written += static_cast<size_t>(count);
    }
    close(fd);
}

OpeningPage::~OpeningPage()
{
    unlink(m_path.c_str());
    rmdir(m_folder.c_str());
}
