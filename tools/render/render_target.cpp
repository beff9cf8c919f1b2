/*
 * Decides from the -o value and the file system what kind of output a render makes. The checks run
 * in a fixed order and the first match wins: the name itself, an existing folder, the extension,
 * then whether something exists there.
 */
#include "tools/render/render_target.h"

#include "tools/common/tool_error.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// The extension of the target's last name, lower case, with its dot.
std::string Extension(const std::string& target)
{
    // Only the last dot counts: "a.tar.GZ" gives ".gz" in the end. A name that is just ".png" has
    // no extension.
    std::string extension = std::filesystem::path(target).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

constexpr const char* kVideoExtensions[] = {".mp4", ".mkv", ".webm", ".mov", ".avi", ".gif"};

bool IsVideoExtension(const std::string& extension)
{
    return std::find(std::begin(kVideoExtensions), std::end(kVideoExtensions), extension) != std::end(kVideoExtensions);
}

}  // namespace

RenderTargetKind ChooseRenderTarget(const std::string& target, bool onePicture)
{
    if (target.empty()) {
        throw UsageError("-o needs a folder, a video file, a .png file or -");
    }
    if (target == "-") {
        return RenderTargetKind::StandardOutput;
    }
    // A missing path does not throw here: its status reads as not found, and both is_directory and
    // exists then answer false.
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(target, ignored);
    // Asked before the extension, so an existing folder named "shots.png" still takes one picture
    // per entry.
    if (std::filesystem::is_directory(status)) {
        return RenderTargetKind::PngFolder;
    }
    const std::string extension = Extension(target);
    if (extension == ".png") {
        if (!onePicture) {
            throw UsageError(target + " holds one picture: give --at or --entry, or a folder for all pictures");
        }
        return RenderTargetKind::PngFile;
    }
    // Something that exists without a listed extension, such as a named pipe, passes too.
    if (IsVideoExtension(extension) || std::filesystem::exists(status)) {
        return RenderTargetKind::Video;
    }
    // A new name that looks like a file of another kind is no folder to make.
    if (!extension.empty()) {
        throw UsageError(target +
                         ": not a type render writes; give a folder (a new name without an extension), "
                         "a video (.mp4, .mkv, .webm, .mov, .avi, .gif), a .png with --at or --entry, or -");
    }
    return RenderTargetKind::PngFolder;
}
