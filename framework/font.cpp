#include "framework/font.h"

#include "framework/native/code_page_decoding.h"

#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Faces that no font object uses stay open for the next font that asks for
// them, up to this many; beyond it the longest unused is closed with its
// glyphs, so that fonts made at ever new sizes do not add up.
constexpr size_t kKeptUnusedFaces = 16;

// One face at one pixel size, shared by every font object that asks for it,
// with its rendered glyphs.
struct SizedFace {
    native::FontFace* face = nullptr;
    std::map<char32_t, text::Glyph> glyphs;
    std::map<char32_t, int> advances;  // of glyphs measured but not rendered
    int users = 0;                     // font objects made with it
    uint64_t lastUse = 0;              // when the last of them was deleted
};

using FaceKey = std::tuple<std::string, int, bool, int>;  // face name, weight, italic, height

struct FontLibrary {
    std::map<FaceKey, std::unique_ptr<SizedFace>> faces;
    uint64_t deletions = 0;  // font objects deleted so far: the clock of lastUse

    FontLibrary() = default;
    ~FontLibrary()
    {
        for (auto& entry : faces) {
            native::CloseFace(entry.second->face);
        }
    }
};

FontLibrary& Library()
{
    static FontLibrary library;
    return library;
}

SizedFace* OpenFace(const LOGFONTA& lf)
{
    FontLibrary& lib = Library();
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    int weight = lf.lfWeight > 0 ? lf.lfWeight : 400;
    bool italic = lf.lfItalic != 0;
    FaceKey key{name, weight, italic, lf.lfHeight};
    auto found = lib.faces.find(key);
    if (found != lib.faces.end()) {
        return found->second.get();
    }
    native::FontFace* face = native::OpenFace(native::FaceRequest{name, weight, italic, lf.lfHeight});
    if (!face) {
        return nullptr;
    }
    auto sized = std::make_unique<SizedFace>();
    sized->face = face;
    SizedFace* result = sized.get();
    lib.faces[key] = std::move(sized);
    return result;
}

// Closes the longest unused faces beyond kKeptUnusedFaces.
void CloseUnusedFaces()
{
    FontLibrary& lib = Library();
    for (;;) {
        size_t unused = 0;
        auto oldest = lib.faces.end();
        for (auto it = lib.faces.begin(); it != lib.faces.end(); ++it) {
            if (it->second->users > 0) {
                continue;
            }
            ++unused;
            if (oldest == lib.faces.end() || it->second->lastUse < oldest->second->lastUse) {
                oldest = it;
            }
        }
        if (unused <= kKeptUnusedFaces) {
            return;
        }
        native::CloseFace(oldest->second->face);
        lib.faces.erase(oldest);
    }
}

}  // namespace

struct FontObject {
    LOGFONTA logFont;
    SizedFace* face = nullptr;
    int codePage = 1252;
};

HFONT CreateFontIndirectA(const LOGFONTA* lf)
{
    if (!lf) {
        return nullptr;
    }
    SizedFace* face = OpenFace(*lf);
    if (!face) {
        return nullptr;
    }
    auto* font = new FontObject;
    font->logFont = *lf;
    font->face = face;
    ++face->users;
    font->codePage = CodePageOfCharSet(lf->lfCharSet);
    return font;
}

BOOL DeleteObject(HFONT font)
{
    if (!font) {
        return FALSE;
    }
    SizedFace* face = font->face;
    delete font;
    if (--face->users == 0) {
        face->lastUse = ++Library().deletions;
        CloseUnusedFaces();
    }
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* font)
{
    DeleteObject();
    m_hObject = CreateFontIndirectA(font);
    return m_hObject != nullptr;
}

BOOL CFont::DeleteObject()
{
    if (!m_hObject) {
        return FALSE;
    }
    ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return TRUE;
}

namespace text {

const Metrics& GetMetrics(HFONT font)
{
    return native::MetricsOf(font->face->face);
}

const LOGFONTA& GetLogFont(HFONT font)
{
    return font->logFont;
}

const std::vector<std::string>& GetFamilyNames(HFONT font)
{
    return native::FamilyNamesOf(font->face->face);
}

std::u32string Decode(HFONT font, const char* bytes, size_t count)
{
    return DecodeCodePage(font->codePage, bytes, count);
}

CacheUse GetCacheUse()
{
    CacheUse use;
    for (const auto& entry : Library().faces) {
        ++use.faces;
        use.glyphs += entry.second->glyphs.size();
    }
    return use;
}

int GetAdvance(HFONT font, char32_t code)
{
    SizedFace* sized = font->face;
    auto rendered = sized->glyphs.find(code);
    if (rendered != sized->glyphs.end()) {
        return rendered->second.advance;
    }
    auto found = sized->advances.find(code);
    if (found != sized->advances.end()) {
        return found->second;
    }
    const int advance = native::GlyphAdvance(sized->face, code);
    sized->advances[code] = advance;
    return advance;
}

const Glyph& GetGlyph(HFONT font, char32_t code)
{
    SizedFace* sized = font->face;
    auto found = sized->glyphs.find(code);
    if (found != sized->glyphs.end()) {
        return found->second;
    }
    Glyph& glyph = sized->glyphs[code];
    native::RenderGlyph(sized->face, code, &glyph);
    return glyph;
}

}  // namespace text
