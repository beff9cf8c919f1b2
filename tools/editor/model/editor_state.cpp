/*
 * Holds one description in three forms, as edited, as last saved and as the bytes on the disk,
 * together with the show built from it. Replace builds a new show from the edited description and
 * hands it to Take, which moves it into the show object the renderer already knows. Save compares
 * the file with the remembered bytes before it writes. After each build, refused or not, the photo
 * cache is trimmed.
 */
#include "tools/editor/model/editor_state.h"

#include "tools/common/atomic_output.h"
#include "tools/description/description_text.h"
#include "tools/editor/model/changed_on_disk.h"
#include "tools/editor/model/not_in_show.h"
#include "tools/inspect/loaded_show.h"

#include <filesystem>

namespace {

// The description as it is written to its file.
std::string DescriptionText(const Json& description)
{
    return description.dump(2) + "\n";
}

}  // namespace

// The folder is taken from m_path, not from the parameter, which has been moved from by then;
// m_path must therefore stay declared before m_photos.
EditorState::EditorState(std::string path)
    : m_path(std::move(path)), m_photos(std::filesystem::path(m_path).parent_path())
{
    // What a save that was killed left beside the file and its .bak.
    RemoveLeftTemporaries(m_path);
    RemoveLeftTemporaries(m_path + ".bak");
    m_onDisk = ReadFileBytes(m_path);
    m_description = ParseDescriptionText(m_onDisk, m_path);
    m_saved = m_description;
    try {
        m_built = BuildShow(m_description, m_path, m_photos);
    } catch (const ToolError& error) {
        m_buildRefusal = error.what();
    }
    m_photos.DropUnused();
}

EditorState::~EditorState() = default;

std::vector<std::string> EditorState::Replace(const Json& description)
{
    ::BuiltShow built;
    try {
        built = BuildShow(description, m_path, m_photos);
    } catch (...) {
        // A refused build may have decoded photos before it failed. They are trimmed here too,
        // while the show still in place keeps those it holds.
        m_photos.DropUnused();
        throw;
    }
    Take(std::move(built));
    // Comes after Take, because until then the old show still holds its photos and none of those
    // could be dropped.
    m_photos.DropUnused();
    m_buildRefusal.clear();
    m_description = description;
    return m_built.warnings;
}

void EditorState::Take(::BuiltShow&& built)
{
    // With no show yet, BuiltShow has refused every frame, so the renderer knows no address that
    // must be kept and the whole result can move in.
    if (m_built.loaded == nullptr) {
        m_built = std::move(built);
    } else {
        // The show stays where it is, for the renderer that draws it.
        m_renderer.ReplaceShow(m_built.loaded->show, std::move(built.loaded->show));
        // The LoadedShow object stays, so its other parts are carried over one by one; a part not
        // named here would keep the old show's value.
        m_built.loaded->version = built.loaded->version;
        m_built.loaded->panel = std::move(built.loaded->panel);
        m_built.warnings = std::move(built.warnings);
    }
}

void EditorState::Save(bool overwrite)
{
    std::error_code error;
    if (std::filesystem::exists(m_path, error)) {
        const std::string previous = ReadFileBytes(m_path);
        // The contents are compared, not the times: a file rewritten with the same bytes passes.
        // If it differs and overwrite is set, the other version goes to the .bak.
        if (previous != m_onDisk && !overwrite) {
            throw ChangedOnDisk(m_path +
                                " was changed on the disk since the editor read or last saved it; saving now would "
                                "undo that change (overwrite it to save all the same, the other version kept as " +
                                m_path + ".bak)");
        }
        WriteFileAtomically(m_path + ".bak", previous.data(), previous.size());
    }
    const std::string text = DescriptionText(m_description);
    WriteFileAtomically(m_path, text.data(), text.size());
    // Noted only after the write has returned, so a write that throws leaves the next save
    // comparing with the old bytes.
    m_onDisk = text;
    m_saved = m_description;
}

Show& EditorState::BuiltShow()
{
    if (m_built.loaded == nullptr) {
        throw ToolError(m_buildRefusal);
    }
    return m_built.loaded->show;
}

const Raster& EditorState::SlotPicture(int32_t slot)
{
    const Show& show = BuiltShow();
    // With an imageCount of 4, slots 1 to 3 are looked up and 4 is refused; a slot within the
    // count may still be empty.
    const Raster* picture = slot < show.imageCount ? show.images[slot].get() : nullptr;
    if (picture == nullptr) {
        throw NotInShow("image slot " + std::to_string(slot) + " holds no photo (the image table has " +
                        std::to_string(show.imageCount - 1) + " slots, from 1)");
    }
    return *picture;
}

std::unique_ptr<const Raster> EditorState::FolderPhoto(const std::string& file)
{
    // An absolute `file` replaces the folder in this join, and Load then checks it like any other
    // path. The photo counts as named by the last build, so it can be dropped after the next one.
    return m_photos.Load((std::filesystem::path(m_path).parent_path() / file).string());
}

std::string EditorState::FramePng(int32_t entry, int32_t width, int32_t height)
{
    return m_renderer.RenderPng(BuiltShow(), entry, width, height);
}
