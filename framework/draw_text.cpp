/*
 * Draws and measures text for CDC::DrawText. The bytes are decoded to characters, LayOut splits
 * them into lines and applies the '&' rule, and the lines are then either measured or painted from
 * the top left corner of the rectangle downwards. Painting goes through FillSpan and DrawGlyph,
 * which cut to the clip before Blend touches a pixel. Of the format flags, only DT_NOPREFIX,
 * DT_CALCRECT and DT_NOCLIP have an effect here.
 */
#include "framework/dc.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One line of text after the '&' prefix rule: its characters and which of
// them carry the prefix underline.
struct Line {
    std::u32string chars;
    // Runs parallel to chars: LayOut adds to both together, and the drawing loop uses one index
    // for both.
    std::vector<bool> prefixUnderline;
    int width = 0;
};

// Breaks lines only at line ends in the text, not at a width. "&File" gives the characters "File"
// with the F marked for underlining.
std::vector<Line> LayOut(HFONT font, const std::u32string& text, bool prefix)
{
    // Starting with one line keeps lines.back() valid from the first character. A line end at the
    // close of the text therefore adds an empty line, which counts in the height.
    std::vector<Line> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        if (ch == U'\r' || ch == U'\n') {
            // "\r\n" is one line break.
            if (ch == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
                ++i;
            }
            lines.emplace_back();
            continue;
        }
        bool underline = false;
        if (prefix && ch == U'&') {
            // "&&" draws one '&'; a single '&' underlines the next character.
            if (i + 1 >= text.size()) {
                // A '&' at the very end has nothing to underline and is dropped.
                break;
            }
            ch = text[++i];
            underline = ch != U'&';
            if (ch == U'\r' || ch == U'\n') {
                // Steps back so that the next round meets the line end itself and breaks the line;
                // the '&' before it is dropped.
                --i;
                continue;
            }
        }
        lines.back().chars.push_back(ch);
        lines.back().prefixUnderline.push_back(underline);
    }
    for (Line& line : lines) {
        for (char32_t ch : line.chars) {
            line.width += text::GetAdvance(font, ch);
        }
    }
    return lines;
}

// Blends colour into a 24- or 32-bit bitmap with the given coverage.
void Blend(DibSection& target, int x, int y, COLORREF color, int coverage)
{
    int bpp = target.bitCount / 8;
    // There is no bounds check here, so callers must keep x and y inside the bitmap.
    uint8_t* p = target.bits.get() + size_t(target.height - 1 - y) * target.stride + size_t(x) * bpp;
    // Ordered blue, green, red like the bytes in the bitmap; the fourth byte of a 32-bit pixel is
    // left alone.
    const int c[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    for (int i = 0; i < 3; ++i) {
        // Coverage 255 replaces the old value and 0 would keep it. Black at coverage 128 over a
        // value of 200 gives 200 * 127 / 255 = 99.
        p[i] = uint8_t((p[i] * (255 - coverage) + c[i] * coverage) / 255);
    }
}

void FillSpan(DibSection& target, const RECT& clip, int left, int top, int right, int bottom, COLORREF color)
{
    const CRect r = CRect(clip).Intersection(RECT{left, top, right, bottom});
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            Blend(target, x, y, color, 255);
        }
    }
}

// Blends a glyph's coverage, its pen at (pen, baseline), inside the clip.
void DrawGlyph(DibSection& target, const RECT& clip, const text::Glyph& glyph, int pen, int baseline, COLORREF color)
{
    const int x0 = pen + glyph.left;
    // glyph.top counts upwards from the baseline: with the baseline at 20 and top 12, the ink
    // starts at row 8.
    const int y0 = baseline - glyph.top;
    const CRect box = CRect(clip).Intersection(RECT{x0, y0, x0 + glyph.width, y0 + glyph.height});
    for (int y = box.top; y < box.bottom; ++y) {
        // Indexed from the glyph's own corner, not from the clipped box, so a glyph cut at the
        // left or top still shows the right part.
        const uint8_t* cov = glyph.coverage.data() + size_t(y - y0) * glyph.width;
        for (int x = box.left; x < box.right; ++x) {
            int c = cov[x - x0];
            if (c) {
                Blend(target, x, y, color, c);
            }
        }
    }
}

}  // namespace

int CDC::DrawText(const char* str, int count, RECT* rect, UINT format)
{
    if (!str || !rect || !m_font) {
        return 0;
    }
    size_t length = count < 0 ? std::char_traits<char>::length(str) : size_t(count);
    std::u32string decoded = text::Decode(m_font, str, length);
    std::vector<Line> lines = LayOut(m_font, decoded, !(format & DT_NOPREFIX));
    // LayOut gives one line even for empty text; clearing it makes the height 0.
    if (decoded.empty()) {
        lines.clear();
    }
    const text::Metrics& metrics = text::GetMetrics(m_font);
    int height = int(lines.size()) * metrics.height;

    // Measuring comes before the bitmap check, so it works with no bitmap selected. Only right and
    // bottom change, and the width is that of the longest line.
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const Line& line : lines) {
            width = std::max(width, line.width);
        }
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    // Blend writes whole colour bytes, so bitmaps with a palette are not drawn on, though the
    // height is still returned.
    if (!m_bitmap || (m_bitmap->bitCount != 24 && m_bitmap->bitCount != 32)) {
        return height;
    }

    DibSection& target = *m_bitmap;
    CRect clip = Bounds();
    // DT_NOCLIP lifts only the limit of the rectangle; the limit from Bounds() stays.
    if (!(format & DT_NOCLIP)) {
        clip = clip.Intersection(*rect);
    }
    const LOGFONTA& lf = text::GetLogFont(m_font);

    int top = rect->top;
    for (const Line& line : lines) {
        int baseline = top + metrics.ascent;
        if (m_bkMode == OPAQUE) {
            // The whole line's background goes down before its first glyph, so it cannot erase ink
            // that reaches into a neighbouring cell.
            FillSpan(target, clip, rect->left, top, rect->left + line.width, top + metrics.height, m_bkColor);
        }
        int pen = rect->left;
        for (size_t i = 0; i < line.chars.size(); ++i) {
            // Taken for glyphs outside the clip as well, since the pen must move past them for
            // later ones to land in place.
            const int advance = text::GetAdvance(m_font, line.chars[i]);
            // A glyph's ink stays within a line height around its cell: one
            // wholly outside the clip is neither rendered nor kept.
            const CRect reach{pen - metrics.height, top - metrics.height, pen + advance + metrics.height,
                              top + 2 * metrics.height};
            if (!clip.Intersection(reach).IsRectEmpty()) {
                DrawGlyph(target, clip, text::GetGlyph(m_font, line.chars[i]), pen, baseline, m_textColor);
            }
            // Each underline piece spans the full advance, so neighbouring pieces join into one
            // line. It is drawn outside the test above because FillSpan does its own clipping.
            if (lf.lfUnderline || line.prefixUnderline[i]) {
                int y = baseline + metrics.underlineOffset;
                FillSpan(target, clip, pen, y, pen + advance, y + metrics.lineThickness, m_textColor);
            }
            if (lf.lfStrikeOut) {
                int y = baseline - metrics.strikeOffset;
                FillSpan(target, clip, pen, y, pen + advance, y + metrics.lineThickness, m_textColor);
            }
            pen += advance;
        }
        top += metrics.height;
    }
    return height;
}
