/*
 * Finds font files through fontconfig, then measures and rasterises their glyphs with FreeType.
 * OpenFace picks a file, sets the pixel size and works out the metrics once; the caller owns the
 * result until CloseFace. Measuring and rendering both go through LoadGlyph, so they agree on
 * imitated bold and italic. Each load overwrites the face's single glyph slot, so its contents
 * must be read before the next one.
 */
#include "framework/native/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

// Faces found by fontconfig and rasterised by FreeType.
namespace native {

class FontFace {
public:
    FT_Face face = nullptr;
    bool embolden = false;
    bool slant = false;
    FaceMetrics metrics;
    std::vector<std::string> families;  // the family names of the face fontconfig chose
};

namespace {

// Pixel size used for a height of 0.
constexpr int kDefaultEmPixels = 12;

// Holds the one FreeType library behind all faces. If fontconfig fails to start, FreeType is not
// tried; ready then stays false and OpenFace returns null.
struct FreeType {
    FT_Library library = nullptr;
    bool ready = false;

    FreeType() { ready = FcInit() && FT_Init_FreeType(&library) == 0; }
};

// Never destroyed: faces may be closed while the program ends.
FreeType& Library()
{
    static FreeType& library = *new FreeType;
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
    // Callers use the OpenType weight scale and fontconfig its own: 400 becomes 80 and 700 becomes
    // 200. The matched weight is converted back below so that both can be compared.
    FcPatternAddInteger(pattern, FC_WEIGHT, int(FcWeightFromOpenTypeDouble(weight)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: they apply the configured aliases and fill in
    // the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        return false;
    }
    // Strings read from the match belong to it, so they are copied out before it is destroyed.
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

// Rounds 26.6 fixed point (64 units to a pixel) up to whole pixels: 64 gives 1, 65 gives 2.
int Ceil26(FT_Pos v)
{
    return int((v + 63) >> 6);
}

// Loads a glyph's outline into the face's slot, sheared or thickened when
// the face lacks the asked-for italic or bold. False when it cannot be loaded.
bool LoadGlyph(FontFace& sized, char32_t code)
{
    FT_Face face = sized.face;
    if (sized.slant) {
        // Italic asked for but not installed: shear the upright face.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        // In 16.16 fixed point 0x366A is about 0.21, so a point 10 pixels above the baseline moves
        // about 2 pixels right. Points on the baseline stay put.
        FT_Set_Transform(face, &shear, nullptr);
    } else {
        FT_Set_Transform(face, nullptr, nullptr);
    }
    // A character the face lacks gives index 0, which loads the face's missing-glyph shape.
    // Embedded bitmaps are refused because shearing and thickening need an outline.
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    if (sized.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Bold asked for but not installed: thicken the outline.
        FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 32;
        // The strength is 1/32 of the em in 26.6 units: a 32-pixel em gives 64, one pixel. The
        // advance grows by the same amount to leave room for the wider shape.
        FT_Outline_Embolden(&slot->outline, strength);
        slot->advance.x += strength;
    }
    return true;
}

// Rounds a 26.6 advance to the nearest pixel: 95 gives 1, 96 gives 2.
int RoundedAdvance(const FT_GlyphSlot slot)
{
    return int((slot->advance.x + 32) >> 6);
}

}  // namespace

FontFace* OpenFace(const FaceRequest& request)
{
    FreeType& lib = Library();
    if (!lib.ready) {
        return nullptr;
    }
    std::string file;
    int index = 0;
    int matchedWeight = 400;
    bool matchedItalic = false;
    std::vector<std::string> families;
    if (!MatchFile(request.name, request.weight, request.italic, &file, &index, &matchedWeight, &matchedItalic,
                   &families)) {
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib.library, file.c_str(), index, &face) != 0) {
        return nullptr;
    }

    // Negative heights are character (em) heights, positive ones cell heights.
    int em = kDefaultEmPixels;
    if (request.height < 0) {
        em = -request.height;
    } else if (request.height > 0) {
        // The descender is negative, so this is the full cell in font units. With ascender 1900,
        // descender -500 and 2048 units per em, a height of 24 gives 24 * 2048 / 2400, an em of 20
        // pixels.
        int cell = face->ascender - face->descender;
        em = cell > 0 ? std::max(1, int(std::lround(double(request.height) * face->units_per_EM / cell)))
                      : request.height;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(em));

    auto* sized = new FontFace;
    sized->face = face;
    sized->families = std::move(families);
    // Bold is imitated only when the match is not already heavy: asking for 700 and getting 400
    // thickens, getting 600 does not.
    sized->embolden = request.weight >= 600 && matchedWeight < 600;
    sized->slant = request.italic && !matchedItalic;
    const FT_Size_Metrics& m = face->size->metrics;
    FaceMetrics& metrics = sized->metrics;
    metrics.ascent = Ceil26(m.ascender);
    // The descender is negated to count pixels below the baseline. Ascent and descent are each
    // rounded up so that the height covers partly used rows.
    metrics.descent = Ceil26(-m.descender);
    metrics.height = metrics.ascent + metrics.descent;
    int thickness = int(FT_MulFix(face->underline_thickness, m.y_scale) >> 6);
    metrics.lineThickness = std::max(1, thickness);
    int underline = int(FT_MulFix(-face->underline_position, m.y_scale) >> 6);
    // The underline stays within the descent: a descent of 4 allows 1 to 3. The inner max keeps
    // the upper bound at 1 for tiny faces, since std::clamp needs its bounds in order.
    metrics.underlineOffset = std::clamp(underline, 1, std::max(1, metrics.descent - 1));
    metrics.strikeOffset = std::max(1, metrics.ascent / 3);
    return sized;
}

void CloseFace(FontFace* face)
{
    if (face) {
        FT_Done_Face(face->face);
        delete face;
    }
}

const FaceMetrics& MetricsOf(const FontFace* face)
{
    return face->metrics;
}

const std::vector<std::string>& FamilyNamesOf(const FontFace* face)
{
    return face->families;
}

int GlyphAdvance(FontFace* face, char32_t code)
{
    return LoadGlyph(*face, code) ? RoundedAdvance(face->face->glyph) : 0;
}

// Leaves the caller's glyph untouched on failure. On success the coverage holds one byte per
// pixel; a space has no pixels but still has an advance.
bool RenderGlyph(FontFace* face, char32_t code, GlyphImage* glyph)
{
    if (!LoadGlyph(*face, code)) {
        return false;
    }
    FT_GlyphSlot slot = face->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = int(bitmap.width);
    glyph->height = int(bitmap.rows);
    glyph->advance = RoundedAdvance(slot);
    glyph->coverage.resize(size_t(glyph->width) * glyph->height);
    // FreeType may pad its rows, so they are copied one by one: width 10 with pitch 12 becomes
    // packed rows of 10.
    for (int y = 0; y < glyph->height; ++y) {
        std::memcpy(glyph->coverage.data() + size_t(y) * glyph->width, bitmap.buffer + ptrdiff_t(y) * bitmap.pitch,
                    size_t(glyph->width));
    }
    return true;
}

}  // namespace native
