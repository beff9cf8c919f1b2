/*
 * Opens a GDI font and serves its metrics, glyph advances and antialiased glyph images. OpenFace
 * selects the font into a memory device context of its own, and the glyph functions query that
 * context, so the font has to stay selected until CloseFace. Metrics and the family name are read
 * once at opening.
 */
#include "framework/native/font_face.h"

#include "framework/win32/wide_text.h"

#include <windows.h>

#include <algorithm>

// Faces chosen and rasterised by GDI.
namespace native {

class FontFace {
public:
    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previous = nullptr;
    FaceMetrics metrics;
    std::vector<std::string> families;
};

namespace {

// Pixel size used for a height of 0.
constexpr int kDefaultEmPixels = 12;

// Each FIXED is written fraction first, so {0, 1} is 1.0. GetGlyphOutlineW requires a matrix even
// when nothing is transformed.
const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

}  // namespace

FontFace* OpenFace(const FaceRequest& request)
{
    LOGFONTW lf{};
    // GDI takes a negative height as the em size and a positive one as the cell height, so the
    // default is negated.
    lf.lfHeight = request.height == 0 ? -kDefaultEmPixels : request.height;
    lf.lfWeight = request.weight;
    lf.lfItalic = request.italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring name = win32::Widen(request.name.empty() ? std::string("Arial") : request.name);
    // Copies at most 31 characters; the zeroed structure supplies the terminator.
    name.copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) {
        return nullptr;
    }
    auto* face = new FontFace;
    face->dc = CreateCompatibleDC(nullptr);
    face->font = font;
    face->previous = SelectObject(face->dc, font);

    TEXTMETRICW tm{};
    GetTextMetricsW(face->dc, &tm);
    FaceMetrics& metrics = face->metrics;
    metrics.ascent = tm.tmAscent;
    metrics.descent = tm.tmDescent;
    metrics.height = metrics.ascent + metrics.descent;
    OUTLINETEXTMETRICW otm{};
    otm.otmSize = sizeof otm;
    int underline = metrics.descent / 2;
    if (GetOutlineTextMetricsW(face->dc, sizeof otm, &otm)) {
        metrics.lineThickness = std::max(1, int(otm.otmsUnderscoreSize));
        // GDI gives the position relative to the baseline, negative when below it; the offset here
        // counts downwards.
        underline = -otm.otmsUnderscorePosition;
    }
    // Keeps the line below the baseline and within the descent: with a descent of 4 the offset is
    // 1 to 3, and with 0 it is 1.
    metrics.underlineOffset = std::clamp(underline, 1, std::max(1, metrics.descent - 1));
    metrics.strikeOffset = std::max(1, metrics.ascent / 3);

    wchar_t chosen[LF_FACESIZE] = {};
    const int length = GetTextFaceW(face->dc, LF_FACESIZE, chosen);
    if (length > 0) {
        // The returned length counts the terminator, hence the minus one.
        face->families.push_back(win32::Narrow(std::wstring(chosen, size_t(length - 1))));
    }
    return face;
}

void CloseFace(FontFace* face)
{
    if (face) {
        // A font must not be deleted while selected, so the old one goes back first.
        SelectObject(face->dc, face->previous);
        DeleteObject(face->font);
        DeleteDC(face->dc);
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
    GLYPHMETRICS gm{};
    // The call takes a single UTF-16 unit, so code points above FFFF have no advance here and no
    // image in RenderGlyph.
    if (code > 0xFFFF ||
        GetGlyphOutlineW(face->dc, UINT(code), GGO_METRICS, &gm, 0, nullptr, &kIdentity) == GDI_ERROR) {
        return 0;
    }
    return gm.gmCellIncX;
}

bool RenderGlyph(FontFace* face, char32_t code, GlyphImage* glyph)
{
    if (code > 0xFFFF) {
        return false;
    }
    GLYPHMETRICS gm{};
    // With no buffer the call returns the size needed, and fills in the advance.
    const DWORD size = GetGlyphOutlineW(face->dc, UINT(code), GGO_GRAY8_BITMAP, &gm, 0, nullptr, &kIdentity);
    if (size == GDI_ERROR) {
        return false;
    }
    glyph->advance = gm.gmCellIncX;
    if (size == 0) {
        // A blank glyph such as a space.
        return true;
    }
    std::vector<uint8_t> levels(size);
    if (GetGlyphOutlineW(face->dc, UINT(code), GGO_GRAY8_BITMAP, &gm, size, levels.data(), &kIdentity) == GDI_ERROR) {
        return false;
    }
    glyph->left = gm.gmptGlyphOrigin.x;
    glyph->top = gm.gmptGlyphOrigin.y;
    glyph->width = int(gm.gmBlackBoxX);
    glyph->height = int(gm.gmBlackBoxY);
    // Rows of 65 levels, each padded to 4 bytes.
    const size_t pitch = (size_t(glyph->width) + 3) & ~size_t(3);
    // The result is packed: a glyph 5 wide has rows of 8 bytes in levels but 5 in coverage.
    glyph->coverage.resize(size_t(glyph->width) * glyph->height);
    for (int y = 0; y < glyph->height && size_t(y + 1) * pitch <= levels.size(); ++y) {
        for (int x = 0; x < glyph->width; ++x) {
            const int level = std::min<int>(levels[size_t(y) * pitch + x], 64);
            // Scales 0 to 64 up to 0 to 255 with rounding: 32 gives 8192 / 64 = 128 and 64 gives
            // 255.
            glyph->coverage[size_t(y) * glyph->width + x] = uint8_t((level * 255 + 32) / 64);
        }
    }
    return true;
}

}  // namespace native
