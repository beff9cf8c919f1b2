#include "tools/editor/model/built_show.h"

#include "show/payload_writer.h"
#include "tools/description/show_description.h"
#include "tools/description/show_warnings.h"
#include "tools/suggest/suggested_steps.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// A file in memory that closes with the object.
class MemoryFile {
public:
    MemoryFile() : m_fd(memfd_create("showtool-edit-payload", MFD_CLOEXEC)) {}
    ~MemoryFile()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Writes the bytes and answers the path that reads them. Throws ToolError.
    std::string Hold(const std::vector<uint8_t>& bytes)
    {
        size_t written = 0;
        while (m_fd >= 0 && written < bytes.size()) {
            const ssize_t count = write(m_fd, bytes.data() + written, bytes.size() - written);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            written += static_cast<size_t>(count);
        }
        if (m_fd < 0 || written != bytes.size()) {
            throw ToolError(std::string("cannot hold the built payload in memory (") + std::strerror(errno) + ")");
        }
        return "/proc/self/fd/" + std::to_string(m_fd);
    }

private:
    int m_fd;
};

// The picture fields of a show and its panel style, in one order.
std::vector<std::unique_ptr<Raster>*> PictureFields(Show& show, PanelStyle* panel)
{
    std::vector<std::unique_ptr<Raster>*> fields = {&show.framePicture, &show.frameMask};
    for (int32_t slot = 1; slot < show.imageCount; ++slot) {
        fields.push_back(&show.images[slot]);
    }
    if (panel != nullptr) {
        fields.push_back(&panel->panelImage);
    }
    return fields;
}

// Takes the pictures out, leaving a stand-in of one pixel with the same
// name: the payload keeps its pictures' pixels as they are, so only the
// rest of the show needs the trip through it.
std::vector<std::unique_ptr<Raster>> TakePictures(Show& show, PanelStyle* panel)
{
    std::vector<std::unique_ptr<Raster>> pictures;
    for (std::unique_ptr<Raster>* field : PictureFields(show, panel)) {
        std::unique_ptr<Raster> standIn;
        if (*field != nullptr) {
            standIn = std::make_unique<Raster>(1, 1);
            std::memcpy(standIn->name, (*field)->name, sizeof standIn->name);
        }
        pictures.push_back(std::move(*field));
        *field = std::move(standIn);
    }
    return pictures;
}

// Puts the pictures back in place of their stand-ins, with their names
// as read back.
void ReturnPictures(Show& show, PanelStyle* panel, std::vector<std::unique_ptr<Raster>>& pictures)
{
    const std::vector<std::unique_ptr<Raster>*> fields = PictureFields(show, panel);
    if (fields.size() != pictures.size()) {
        throw ToolError("the built payload does not read back as written");
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if ((*fields[i] == nullptr) != (pictures[i] == nullptr)) {
            throw ToolError("the built payload does not read back as written");
        }
        if (pictures[i] != nullptr) {
            // The name as the payload keeps it.
            std::memcpy(pictures[i]->name, (*fields[i])->name, sizeof pictures[i]->name);
        }
        *fields[i] = std::move(pictures[i]);
    }
}

}  // namespace

BuiltShow BuildShow(const Json& description, const std::string& path, FolderPhotos& photos)
{
    photos.StartBuild();
    auto read =
        ReadShowDescription(description, path, [&photos](const std::string& photo) { return photos.Load(photo); });
    // The editor answers the pairs themselves, not build's notes on them.
    for (int32_t index : read->suggestedSteps) {
        SuggestDescribedStep(*read, index);
    }
    BuiltShow built;
    built.warnings = ShowWarnings(read->show);
    std::vector<std::unique_ptr<Raster>> pictures = TakePictures(read->show, read->panel.get());
    const std::vector<uint8_t> payload = WritePayload(read->show, read->panel.get(), read->version);
    MemoryFile file;
    built.loaded = LoadShow(file.Hold(payload));
    ReturnPictures(built.loaded->show, built.loaded->panel.get(), pictures);
    return built;
}
