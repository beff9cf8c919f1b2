/*
 * Ties a show description to the show built from it, the frames drawn from that show and the file
 * it is saved in. A new description is built first and swapped in only when that succeeds, so the
 * description and the show match each other. Frames come from a render host kept between calls,
 * which must go before the show it was made from does.
 */
#include "tools/editor/editor_state.h"

#include "tools/atomic_output.h"
#include "tools/loaded_show.h"

#include <filesystem>

namespace {

// The description as it is written to its file.
std::string DescriptionText(const Json& description)
{
    return description.dump(2) + "\n";
}

}  // namespace

EditorState::EditorState(std::string path)
    : m_path(std::move(path)), m_photos(std::filesystem::path(m_path).parent_path())
{
    const std::string text = ReadFileBytes(m_path);
    try {
        m_description = Json::parse(text);
    } catch (const Json::exception& error) {
        throw ToolError(m_path + ": not valid JSON (" + error.what() + ")");
    }
    m_saved = m_description;
    try {
        m_built = BuildShow(m_description, m_path, m_photos);
    } catch (const ToolError& error) {
        m_buildRefusal = error.what();
    }
}

EditorState::~EditorState() = default;

std::vector<std::string> EditorState::Replace(const Json& description)
{
    ::BuiltShow built = BuildShow(description, m_path, m_photos);
    // The host was made from the show that the next line replaces. BuildShow has returned by now,
    // so a refused description leaves the show, the host and the description as they were.
    m_host.reset();
    m_built = std::move(built);
    m_buildRefusal.clear();
    m_description = description;
    return m_built.warnings;
}

void EditorState::Save()
{
    std::error_code error;
    if (std::filesystem::exists(m_path, error)) {
        const std::string previous = ReadFileBytes(m_path);
        WriteFileAtomically(m_path + ".bak", previous.data(), previous.size());
    }
    const std::string text = DescriptionText(m_description);
    WriteFileAtomically(m_path, text.data(), text.size());
    m_saved = m_description;
}

Show& EditorState::BuiltShow()
{
    if (m_built.loaded == nullptr) {
        throw ToolError(m_buildRefusal);
    }
    return m_built.loaded->show;
}

BitmapFrame EditorState::Frame(int32_t entry, int32_t width, int32_t height)
{
    RenderHost& host = Host(width, height);
    host.Render(entry);
    return host.Bitmap().Frame();
}

RenderHost& EditorState::Host(int32_t width, int32_t height)
{
    Show& show = BuiltShow();
    // Two frames at 800 x 600 share one host; a third at 400 x 300 gets a new one. The size is
    // noted only after the host exists, and if making it throws, the null host makes the next call
    // try again.
    if (m_host == nullptr || m_hostWidth != width || m_hostHeight != height) {
        m_host.reset();
        m_host = std::make_unique<RenderHost>(show, width, height);
        m_hostWidth = width;
        m_hostHeight = height;
    }
    return *m_host;
}
