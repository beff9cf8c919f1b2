#pragma once

#include "base/logfont.h"
#include "base/win_types.h"
#include "framework/native/font_face.h"

#include <cstdint>
#include <string>
#include <vector>

// A font made from a LOGFONTA: the window system's font library picks the
// face (name, weight, italic; the default sans face when the name is
// unknown) and rasterises it with anti-aliasing.
struct FontObject;
using HFONT = FontObject*;

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;

// Never null while any font file is installed; null when none can be loaded.
HFONT CreateFontIndirectA(const LOGFONTA* font);
BOOL DeleteObject(HFONT font);

class CFont {
public:
    CFont() = default;
    ~CFont() { DeleteObject(); }
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    BOOL CreateFontIndirect(const LOGFONTA* font);
    BOOL DeleteObject();
    operator HFONT() const { return m_hObject; }

    HFONT m_hObject = nullptr;
};

// What text drawing needs from a font.
namespace text {

using Metrics = native::FaceMetrics;
using Glyph = native::GlyphImage;

const Metrics& GetMetrics(HFONT font);
const Glyph& GetGlyph(HFONT font, char32_t code);
// The pen advance of a glyph, found without rendering it.
int GetAdvance(HFONT font, char32_t code);
const LOGFONTA& GetLogFont(HFONT font);
// What the font library keeps open: faces at a size, whether or not a font
// object uses them, and the glyphs rendered in them.
struct CacheUse {
    int faces = 0;
    size_t glyphs = 0;
};
CacheUse GetCacheUse();
// The family names of the face the font draws with, which fontconfig may
// have chosen in place of an unknown face name.
const std::vector<std::string>& GetFamilyNames(HFONT font);
// The text's bytes in the code page of the font's character set, as
// Unicode code points.
std::u32string Decode(HFONT font, const char* bytes, size_t count);

}  // namespace text
