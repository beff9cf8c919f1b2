#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Faces of the installed fonts at one pixel size, and their glyphs rendered
// with anti-aliasing.
namespace native {

struct FaceRequest {
    std::string name;  // empty: the default sans face
    int weight = 400;
    bool italic = false;
    // Negative: the character (em) height in pixels; positive: the cell
    // height; 0: the default size.
    int height = 0;
};

struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int underlineOffset = 0;  // from the baseline down to the line's top
    int lineThickness = 1;
    int strikeOffset = 0;  // from the baseline up to the line's top
};

// Coverage of one glyph, placed relative to the pen on the baseline.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

class FontFace;

// The face closest to the request (the default sans face for an unknown
// name), bold or italic made up when the family lacks them; null when no
// font can be loaded.
FontFace* OpenFace(const FaceRequest& request);
void CloseFace(FontFace* face);

const FaceMetrics& MetricsOf(const FontFace* face);
// The family names of the face chosen for the request.
const std::vector<std::string>& FamilyNamesOf(const FontFace* face);
// The pen advance of a glyph, found without rendering it; 0 when the glyph
// cannot be loaded.
int GlyphAdvance(FontFace* face, char32_t code);
// False when the glyph cannot be loaded; the glyph then stays empty.
bool RenderGlyph(FontFace* face, char32_t code, GlyphImage* glyph);

}  // namespace native
