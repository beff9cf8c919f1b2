#pragma once

#include "tools/common/json_fields.h"
#include "tools/editor/model/built_show.h"
#include "tools/editor/model/folder_photos.h"
#include "tools/editor/model/frame_renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the editor holds: the description as it stands in the editor, the
// description as last saved, the show built from it and the renderer of
// its frames. Not safe for concurrent use: the server serialises calls.
class EditorState {
public:
    // Reads the description file. Throws ToolError when it cannot be read
    // or is no JSON; a description that does not build is kept, and what
    // needs the show is refused with build's message until it is replaced.
    explicit EditorState(std::string path);
    ~EditorState();

    const std::string& Path() const { return m_path; }
    const Json& Description() const { return m_description; }
    // Whether the description differs from the file as last read or saved.
    bool Unsaved() const { return m_description != m_saved; }

    // Replaces the description when it builds and answers build's warnings;
    // otherwise throws ToolError with build's message and changes nothing.
    std::vector<std::string> Replace(const Json& description);
    // Writes the description to its file, the previous file kept as
    // PATH.bak. Throws ChangedOnDisk when the file no longer holds what the
    // editor read or last wrote, unless told to overwrite it, and ToolError;
    // either way the file stays as it was.
    void Save(bool overwrite = false);

    // The show built from the description. Throws ToolError with build's
    // message when the description does not build.
    Show& BuiltShow();
    // Photo `slot` (1..Show::kMaxSlots - 1) of the built show's image
    // table. Throws NotInShow for a slot without a photo.
    const Raster& SlotPicture(int32_t slot);

    // The photo `file` of the description's folder (a name as the image
    // table gives it), its rows shared with the shows that name it: only to
    // be read. Throws ToolError as FolderPhotos::Load does.
    std::unique_ptr<const Raster> FolderPhoto(const std::string& file);

    // Playlist entry `entry` (checked by the caller) drawn at width x height
    // as showtool render draws it, as PNG bytes. Throws ToolError.
    std::string FramePng(int32_t entry, int32_t width, int32_t height);

    // The bytes of the decoded photos the editor keeps (FolderPhotos).
    size_t PhotoBytes() const { return m_photos.DecodedBytes(); }

private:
    // Puts the built show in place of the one there.
    void Take(::BuiltShow&& built);

    std::string m_path;
    FolderPhotos m_photos;
    Json m_description;
    Json m_saved;
    std::string m_onDisk;        // the file's bytes as last read or written
    ::BuiltShow m_built;         // loaded is empty when the description does not build
    std::string m_buildRefusal;  // why, then
    FrameRenderer m_renderer;    // after m_built: it draws that show
};
