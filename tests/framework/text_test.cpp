#include "framework/dc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

LOGFONTA Font(int height, int weight, const char* face = "Verdana")
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = 0x22;
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return lf;
}

// A black 24-bit memory context to draw white text into.
class Canvas {
public:
    Canvas(int w, int h)
    {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = h;
        info.bmiHeader.biBitCount = 24;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        std::memset(m_bitmap->bits.get(), 0, size_t(m_bitmap->stride) * h);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(m_bitmap);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
    }
    ~Canvas() { DeleteObject(m_bitmap); }

    int Coverage(int x, int y) const { return GetRValue(m_bitmap->PixelColor(x, y)); }
    // Bounding box of everything drawn; empty when nothing was.
    RECT Inked() const
    {
        RECT r{m_bitmap->width, m_bitmap->height, 0, 0};
        for (int y = 0; y < m_bitmap->height; ++y) {
            for (int x = 0; x < m_bitmap->width; ++x) {
                if (Coverage(x, y)) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
            }
        }
        return r;
    }
    bool SameAs(const Canvas& other) const
    {
        return std::memcmp(m_bitmap->bits.get(), other.m_bitmap->bits.get(),
                           size_t(m_bitmap->stride) * m_bitmap->height) == 0;
    }

    CDC dc;

private:
    HBITMAP m_bitmap;
};

int Draw(Canvas& canvas, HFONT font, const char* text, UINT format = DT_NOCLIP)
{
    canvas.dc.SelectObject(font);
    RECT r{10, 10, 110, 110};
    return canvas.dc.DrawText(text, -1, &r, format);
}

class Text : public testing::Test {
protected:
    void SetUp() override
    {
        LOGFONTA bold = Font(-22, 700);
        m_font.CreateFontIndirect(&bold);
        ASSERT_NE(HFONT(m_font), nullptr) << "no font installed";
    }
    CFont m_font;
};

TEST_F(Text, Bold22PixelSansMeasuresAndDrawsWithinPlausibleExtents)
{
    Canvas canvas(300, 80);
    canvas.dc.SelectObject(HFONT(m_font));
    RECT calc{10, 10, 110, 110};
    int height = canvas.dc.DrawText("Morph Show", -1, &calc, DT_CALCRECT | DT_NOCLIP);
    EXPECT_EQ(height, calc.bottom - calc.top);
    EXPECT_GE(height, 22);
    EXPECT_LE(height, 36);
    EXPECT_GE(calc.right - calc.left, 90);  // ten characters of a 22-pixel face
    EXPECT_LE(calc.right - calc.left, 200);
    EXPECT_EQ(calc.left, 10);
    EXPECT_EQ(calc.top, 10);

    Draw(canvas, m_font, "Morph Show");
    RECT ink = canvas.Inked();
    ASSERT_LT(ink.left, ink.right) << "nothing drawn";
    // Glyphs stay inside the measured box, give or take a pixel of overhang.
    EXPECT_GE(ink.left, calc.left - 1);
    EXPECT_LE(ink.right, calc.right + 2);
    EXPECT_GE(ink.top, calc.top);
    EXPECT_LE(ink.bottom, calc.bottom);
    // Capitals of a 22-pixel face are about 16 pixels tall.
    EXPECT_GE(ink.bottom - ink.top, 14);
}

TEST_F(Text, BoldIsHeavierThanRegular)
{
    LOGFONTA regular = Font(-22, 400);
    CFont thin;
    thin.CreateFontIndirect(&regular);
    Canvas a(200, 60);
    Canvas b(200, 60);
    Draw(a, m_font, "Heavy");
    Draw(b, thin, "Heavy");
    long inkBold = 0;
    long inkRegular = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            inkBold += a.Coverage(x, y);
            inkRegular += b.Coverage(x, y);
        }
    }
    EXPECT_GT(inkBold, inkRegular * 11 / 10);
}

TEST_F(Text, CalcRectCountsLinesOnlyAtLineBreaks)
{
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"a", 1}, {"a\nb", 2}, {"a\r\nb", 2}, {"a\n\nb", 3}, {"a long line without breaks", 1}};
    Canvas canvas(10, 10);
    canvas.dc.SelectObject(HFONT(m_font));
    RECT one{0, 0, 100, 100};
    int lineHeight = canvas.dc.DrawText("a", -1, &one, DT_CALCRECT);
    for (const Case& c : cases) {
        RECT r{0, 0, 100, 100};
        EXPECT_EQ(canvas.dc.DrawText(c.text, -1, &r, DT_CALCRECT | DT_NOCLIP), c.lines * lineHeight) << c.text;
        EXPECT_EQ(r.bottom, c.lines * lineHeight) << c.text;
    }
    RECT wide{0, 0, 100, 100};
    canvas.dc.DrawText("a long line without breaks", -1, &wide, DT_CALCRECT);
    EXPECT_GT(wide.right, 100);  // wider than the given box: no wrapping
}

TEST_F(Text, DoubleAmpersandDrawsOneAmpersand)
{
    Canvas prefixed(200, 60);
    Canvas plain(200, 60);
    Draw(prefixed, m_font, "R&&B");
    Draw(plain, m_font, "R&B", DT_NOCLIP | DT_NOPREFIX);
    EXPECT_TRUE(prefixed.SameAs(plain));
}

TEST_F(Text, SingleAmpersandUnderlinesTheNextLetter)
{
    Canvas prefixed(200, 60);
    Canvas plain(200, 60);
    Draw(prefixed, m_font, "&Open");
    Draw(plain, m_font, "Open", DT_NOCLIP | DT_NOPREFIX);
    ASSERT_FALSE(prefixed.SameAs(plain));
    // The difference is a line under the first letter only.
    Canvas letterOnly(200, 60);
    Draw(letterOnly, m_font, "O");
    RECT letter = letterOnly.Inked();
    int changed = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (prefixed.Coverage(x, y) != plain.Coverage(x, y)) {
                ++changed;
                EXPECT_LT(x, letter.right + 2) << x << "," << y;
                EXPECT_GE(y, letter.bottom - 1) << x << "," << y;
            }
        }
    }
    EXPECT_GE(changed, letter.right - letter.left);
}

TEST_F(Text, Code1252ByteE9DrawsAsEAcute)
{
    EXPECT_EQ(text::Decode(m_font, "\xE9", 1), std::u32string(U"\u00E9"));
    Canvas accented(100, 60);
    Canvas bare(100, 60);
    Draw(accented, m_font, "\xE9");
    Draw(bare, m_font, "e");
    RECT a = accented.Inked();
    RECT b = bare.Inked();
    // Same letter below, an accent above it.
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_LT(a.top, b.top - 2);
    for (int y = b.top + 2; y < b.bottom; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(accented.Coverage(x, y), bare.Coverage(x, y));
        }
    }
}

TEST_F(Text, UnknownFaceFallsBackToTheDefaultSansFace)
{
    LOGFONTA missing = Font(-12, 400, "Ariel");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&missing));
    Canvas canvas(100, 40);
    Draw(canvas, font, "Text");
    RECT ink = canvas.Inked();
    EXPECT_LT(ink.left, ink.right);
}

TEST_F(Text, ClipsToTheRectangleUnlessToldNotTo)
{
    Canvas clipped(200, 60);
    clipped.dc.SelectObject(HFONT(m_font));
    RECT box{10, 10, 30, 60};
    clipped.dc.DrawText("Clipped text", -1, &box, DT_LEFT | DT_TOP);
    EXPECT_LE(clipped.Inked().right, 30);
    Canvas unclipped(200, 60);
    unclipped.dc.SelectObject(HFONT(m_font));
    RECT same{10, 10, 30, 60};
    unclipped.dc.DrawText("Clipped text", -1, &same, DT_NOCLIP);
    EXPECT_GT(unclipped.Inked().right, 60);
}

// Measuring finds each glyph's advance without rendering it; the advance
// is the one the rendered glyph moves the pen by, synthesised bold and
// italic included. Each case has a size of its own, so nothing is cached yet.
TEST(TextAdvance, MeasuredAdvanceIsTheRenderedOne)
{
    struct Case {
        int height;
        int weight;
        bool italic;
        const char* face;
    } const cases[] = {
        {-31, 400, false, "DejaVu Sans"}, {-37, 900, false, "Verdana"},       {-41, 400, true, "Verdana"},
        {-43, 700, true, "DejaVu Serif"}, {-4001, 400, false, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        LOGFONTA lf = Font(c.height, c.weight, c.face);
        lf.lfItalic = c.italic;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        for (char32_t code : U"AWgij &\u00e9") {
            const int measured = text::GetAdvance(font, code);
            EXPECT_EQ(measured, text::GetGlyph(font, code).advance) << int(code);
        }
    }
}

// Drawing text that reaches past the bitmap gives the pixels of the same
// text drawn on a larger bitmap and cut out, slanted and emboldened faces
// and glyphs that reach left of their pen included; the glyphs that fall
// wholly off the bitmap are not rendered, so a long caption at a large size
// costs only what lands on it.
TEST(TextCache, GlyphsOffTheBitmapAreNeitherDrawnNorKept)
{
    const char* line = "jWAVAgfy/|\\Tj_\xe9 ok";
    struct Case {
        int height;
        int weight;
        bool italic;
        POINT cut;  // the small bitmap's corner on the large one
    } const cases[] = {
        {-40, 400, true, {70, 0}},  {-40, 900, false, {5, 30}},  {-39, 700, true, {130, 41}},
        {-38, 400, false, {0, 45}}, {-37, 900, true, {200, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        LOGFONTA lf = Font(c.height, c.weight, "DejaVu Serif");
        lf.lfItalic = c.italic;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        Canvas large(500, 90);
        large.dc.SelectObject(HFONT(font));
        RECT whole{20, 10, 30, 20};
        large.dc.DrawText(line, -1, &whole, DT_NOCLIP);
        Canvas small(50, 30);
        small.dc.SelectObject(HFONT(font));
        RECT moved{20 - c.cut.x, 10 - c.cut.y, 30 - c.cut.x, 20 - c.cut.y};
        small.dc.DrawText(line, -1, &moved, DT_NOCLIP);
        int differing = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 50; ++x) {
                differing += small.Coverage(x, y) != large.Coverage(x + c.cut.x, y + c.cut.y);
            }
        }
        EXPECT_EQ(differing, 0);
    }

    // 94 letters at a size of their own on a bitmap that shows about one.
    LOGFONTA big = Font(-333, 400, "DejaVu Sans");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&big));
    std::string letters;
    for (char ch = '!'; ch <= '~'; ++ch) {
        letters += ch;
    }
    Canvas small(60, 60);
    small.dc.SelectObject(HFONT(font));
    const size_t before = text::GetCacheUse().glyphs;
    RECT at{-400, -100, 0, 0};
    small.dc.DrawText(letters.c_str(), -1, &at, DT_NOCLIP);
    EXPECT_LE(text::GetCacheUse().glyphs - before, 8u);
}

// Fonts made and deleted at ever new sizes, as captions are when the window
// changes size, leave only a few faces open; a font still in use keeps its
// face and draws as before.
TEST(TextCache, FacesNoFontUsesAreClosedBeyondAFew)
{
    LOGFONTA keptLf = Font(-29, 400, "DejaVu Sans");
    CFont kept;
    ASSERT_TRUE(kept.CreateFontIndirect(&keptLf));
    Canvas first(120, 40);
    Draw(first, kept, "Kept");
    const int facesBefore = text::GetCacheUse().faces;
    for (int size = 50; size < 250; ++size) {
        LOGFONTA lf = Font(-size, 700, "DejaVu Serif");
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        Canvas canvas(20, 20);
        Draw(canvas, font, "Ag");
    }
    EXPECT_LE(text::GetCacheUse().faces, facesBefore + 16);
    Canvas again(120, 40);
    Draw(again, kept, "Kept");
    EXPECT_TRUE(again.SameAs(first));
}

}  // namespace
