#include "framework/font.h"

#include "framework/code_page_decoding.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Pixel size used for a LOGFONTA height of 0.
constexpr int kDefaultEmPixels = 12;
// Faces that no font object uses stay open for the next font that asks for
// them, up to this many; beyond it the longest unused is closed with its
// glyphs, so that fonts made at ever new sizes do not add up.
constexpr size_t kKeptUnusedFaces = 16;

// One face at one pixel size, shared by every font object that asks for it,
// with its rendered glyphs.
struct SizedFace {
    FT_Face face = nullptr;
    bool embolden = false;
    bool slant = false;
    text::Metrics metrics;
    std::map<char32_t, text::Glyph> glyphs;
    std::map<char32_t, int> advances;   // of glyphs measured but not rendered
    std::vector<std::string> families;  // the family names of the face fontconfig chose
    int users = 0;                      // font objects made with it
    uint64_t lastUse = 0;               // when the last of them was deleted
};

using FaceKey = std::tuple<std::string, int, bool, int>;  // face name, weight, italic, height

struct FontLibrary {
    FT_Library library = nullptr;
    bool ready = false;
    std::map<FaceKey, std::unique_ptr<SizedFace>> faces;
    uint64_t deletions = 0;  // font objects deleted so far: the clock of lastUse

    FontLibrary() { ready = FcInit() && FT_Init_FreeType(&library) == 0; }
    ~FontLibrary()
    {
        for (auto& entry : faces) {
            FT_Done_Face(entry.second->face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

FontLibrary& Library()
{
    static FontLibrary library;
    return library;
}

// The font file for a face name, weight and slant; fontconfig falls back
// to the default sans face when the name is unknown.
bool MatchFile(const std::string& name, int weight, bool italic, std::string* file, int* index, int* matchedWeight,
               bool* matchedItalic, std::vector<std::string>* families)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(name.empty() ? "sans-serif" : name.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, int(FcWeightFromOpenTypeDouble(weight)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        return false;
    }
    FcChar8* path = nullptr;
    bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) {
        *file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) {
            *index = 0;
        }
        int fcWeight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &fcWeight);
        *matchedWeight = int(FcWeightToOpenTypeDouble(fcWeight));
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        *matchedItalic = slant != FC_SLANT_ROMAN;
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            families->emplace_back(reinterpret_cast<const char*>(family));
        }
    }
    FcPatternDestroy(match);
    return found;
}

int Ceil26(FT_Pos v)
{
    return int((v + 63) >> 6);
}

SizedFace* OpenFace(const LOGFONTA& lf)
{
    FontLibrary& lib = Library();
    if (!lib.ready) {
        return nullptr;
    }
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    int weight = lf.lfWeight > 0 ? lf.lfWeight : 400;
    bool italic = lf.lfItalic != 0;
    FaceKey key{name, weight, italic, lf.lfHeight};
    auto found = lib.faces.find(key);
    if (found != lib.faces.end()) {
        return found->second.get();
    }

    std::string file;
    int index = 0;
    int matchedWeight = 400;
    bool matchedItalic = false;
    std::vector<std::string> families;
    if (!MatchFile(name, weight, italic, &file, &index, &matchedWeight, &matchedItalic, &families)) {
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib.library, file.c_str(), index, &face) != 0) {
        return nullptr;
    }

    // Negative heights are character (em) heights, positive ones cell heights.
    int em = kDefaultEmPixels;
    if (lf.lfHeight < 0) {
        em = -lf.lfHeight;
    } else if (lf.lfHeight > 0) {
        int cell = face->ascender - face->descender;
        em = cell > 0 ? std::max(1, int(std::lround(double(lf.lfHeight) * face->units_per_EM / cell))) : lf.lfHeight;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(em));

    auto sized = std::make_unique<SizedFace>();
    sized->face = face;
    sized->families = std::move(families);
    sized->embolden = weight >= 600 && matchedWeight < 600;
    sized->slant = italic && !matchedItalic;
    const FT_Size_Metrics& m = face->size->metrics;
    text::Metrics& metrics = sized->metrics;
    metrics.ascent = Ceil26(m.ascender);
    metrics.descent = Ceil26(-m.descender);
    metrics.height = metrics.ascent + metrics.descent;
    int thickness = int(FT_MulFix(face->underline_thickness, m.y_scale) >> 6);
    metrics.lineThickness = std::max(1, thickness);
    int underline = int(FT_MulFix(-face->underline_position, m.y_scale) >> 6);
    metrics.underlineOffset = std::clamp(underline, 1, std::max(1, metrics.descent - 1));
    metrics.strikeOffset = std::max(1, metrics.ascent / 3);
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
        FT_Done_Face(oldest->second->face);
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
    return font->face->metrics;
}

const LOGFONTA& GetLogFont(HFONT font)
{
    return font->logFont;
}

const std::vector<std::string>& GetFamilyNames(HFONT font)
{
    return font->face->families;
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

namespace {

// Loads a glyph's outline into the face's slot, sheared or thickened when
// the face lacks the asked-for italic or bold. False when it cannot be loaded.
bool LoadGlyph(SizedFace& sized, char32_t code)
{
    FT_Face face = sized.face;
    if (sized.slant) {
        // Italic asked for but not installed: shear the upright face.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
    } else {
        FT_Set_Transform(face, nullptr, nullptr);
    }
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    if (sized.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Bold asked for but not installed: thicken the outline.
        FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 32;
        FT_Outline_Embolden(&slot->outline, strength);
        slot->advance.x += strength;
    }
    return true;
}

int RoundedAdvance(const FT_GlyphSlot slot)
{
    return int((slot->advance.x + 32) >> 6);
}

}  // namespace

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
    const int advance = LoadGlyph(*sized, code) ? RoundedAdvance(sized->face->glyph) : 0;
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
    if (!LoadGlyph(*sized, code)) {
        return glyph;
    }
    FT_GlyphSlot slot = sized->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return glyph;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.advance = RoundedAdvance(slot);
    glyph.coverage.resize(size_t(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        std::memcpy(glyph.coverage.data() + size_t(y) * glyph.width, bitmap.buffer + ptrdiff_t(y) * bitmap.pitch,
                    size_t(glyph.width));
    }
    return glyph;
}

}  // namespace text
