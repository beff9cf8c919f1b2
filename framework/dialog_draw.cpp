/*
 * Paints the controls of a dialog, one per call of CDialog::DrawControl, which branches on the
 * control's kind and reads m_focus, m_pressed and the checked flag without changing them. Shapes
 * are built from solid rectangles through the CDC, and text goes through Label, which measures it
 * and then draws it if asked. Later fills cover earlier ones, so a push button is painted face
 * first, then border, label and focus frame.
 */
#include "framework/dc.h"
#include "framework/dialog.h"
#include "framework/icon_file.h"

#include <algorithm>
#include <cmath>

namespace {

const COLORREF kText = RGB(0, 0, 0);
const COLORREF kBorder = RGB(112, 112, 112);
const COLORREF kButton = RGB(225, 225, 225);
const COLORREF kPressed = RGB(204, 228, 247);
const COLORREF kDefault = RGB(0, 120, 215);

// The four strips lie inside r, so a thicker border grows inwards and the control keeps its outer
// size. With width 2 and r from 0 to 20 vertically, the strips cover rows 0-1 and 18-19.
void Frame(CDC& dc, const RECT& r, COLORREF colour, int width)
{
    RECT top{r.left, r.top, r.right, r.top + width};
    RECT bottom{r.left, r.bottom - width, r.right, r.bottom};
    RECT left{r.left, r.top, r.left + width, r.bottom};
    RECT right{r.right - width, r.top, r.right, r.bottom};
    dc.FillSolidRect(&top, colour);
    dc.FillSolidRect(&bottom, colour);
    dc.FillSolidRect(&left, colour);
    dc.FillSolidRect(&right, colour);
}

// The keyboard focus: a dotted rectangle.
void FocusFrame(CDC& dc, const RECT& r)
{
    // Steps of two leave every other pixel as it was, which gives the dots. A side from 0 to 5
    // gets pixels 0, 2 and 4.
    for (int x = r.left; x < r.right; x += 2) {
        RECT a{x, r.top, x + 1, r.top + 1};
        RECT b{x, r.bottom - 1, x + 1, r.bottom};
        dc.FillSolidRect(&a, kText);
        dc.FillSolidRect(&b, kText);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        RECT a{r.left, y, r.left + 1, y + 1};
        RECT b{r.right - 1, y, r.right, y + 1};
        dc.FillSolidRect(&a, kText);
        dc.FillSolidRect(&b, kText);
    }
}

// Text placed at (x, y); returns its extent.
RECT Label(CDC& dc, const std::string& text, int x, int y, bool noPrefix, bool measureOnly)
{
    UINT format = DT_LEFT | DT_TOP | DT_NOCLIP | (noPrefix ? DT_NOPREFIX : 0);
    // The starting size does not matter: DT_CALCRECT replaces right and bottom with the measured
    // ones and keeps left and top.
    RECT r{x, y, x + 1, y + 1};
    dc.DrawText(text.c_str(), -1, &r, format | DT_CALCRECT);
    if (!measureOnly) {
        RECT draw = r;
        dc.DrawText(text.c_str(), -1, &draw, format);
    }
    return r;
}

// The warning sign: a yellow triangle with a black exclamation mark.
void WarningSign(CDC& dc, const RECT& r)
{
    int size = std::min(r.right - r.left, r.bottom - r.top);
    double cx = r.left + size / 2.0;
    for (int y = 0; y < size; ++y) {
        // Rows widen by one pixel each, centred on cx. For size 32 at left 0, row 0 covers only
        // pixel 16 and row 31 covers 0 to 32.
        double half = (y + 1) * 0.5;
        RECT row{int(std::lround(cx - half)), r.top + y, int(std::lround(cx + half)), r.top + y + 1};
        dc.FillSolidRect(&row, y == size - 1 ? RGB(120, 90, 0) : RGB(252, 209, 22));
    }
    // The mark scales with the sign but stays at least 2 pixels wide. For size 32 the bar is 3
    // wide, the stem covers rows 12 to 23 and the dot rows 26 to 28.
    int bar = std::max(2, size / 10);
    RECT stem{int(cx) - bar / 2, r.top + size * 3 / 8, int(cx) - bar / 2 + bar, r.top + size * 3 / 4};
    RECT dot{stem.left, r.top + size * 13 / 16, stem.right, r.top + size * 13 / 16 + bar};
    dc.FillSolidRect(&stem, kText);
    dc.FillSolidRect(&dot, kText);
}

// An icon resource blended over the background.
void Icon(CDC& dc, const RECT& r, int id)
{
    HICON icon = LoadIconResource(UINT(id));
    if (!icon) {
        return;
    }
    // The icon is copied pixel for pixel at its own size, not scaled to r. Its width is not
    // limited by r, and its rows may run up to 12 pixels below r.bottom.
    for (int y = 0; y < icon->height && r.top + y < r.bottom + 12; ++y) {
        for (int x = 0; x < icon->width; ++x) {
            uint32_t p = icon->argb[size_t(y) * icon->width + x];
            int a = int(p >> 24);
            // Alpha acts as a switch: pixels below 128 leave the background alone, the others are
            // painted at full strength.
            if (a < 128) {
                continue;
            }
            RECT dot{r.left + x, r.top + y, r.left + x + 1, r.top + y + 1};
            dc.FillSolidRect(&dot, RGB(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)));
        }
    }
}

}  // namespace

void CDialog::DrawControl(CDC& dc, const Control& control, int index) const
{
    const DialogControl& item = control.item;
    const RECT& r = control.rect;
    // m_focus and m_pressed hold positions in the control list, not control ids; their initial -1
    // matches no control.
    bool focused = index == m_focus;
    dc.SetTextColor(kText);
    switch (item.kind) {
        case DialogControl::Kind::StaticText:
            Label(dc, item.text, r.left, r.top, item.noPrefix, false);
            break;
        case DialogControl::Kind::StaticIcon:
            // This number selects the sign drawn in code, so no icon resource is looked up for it.
            if (item.icon == kWarningIcon) {
                WarningSign(dc, r);
            } else {
                Icon(dc, r, item.icon);
            }
            break;
        case DialogControl::Kind::PushButton: {
            RECT face = r;
            dc.FillSolidRect(&face, index == m_pressed ? kPressed : kButton);
            Frame(dc, r, item.defaultButton ? kDefault : kBorder, item.defaultButton ? 2 : 1);
            // Measured at (0, 0), so extent.right and extent.bottom are the text's width and
            // height. A label 40 wide in a button 100 wide then starts 30 pixels from its left
            // edge.
            RECT extent = Label(dc, item.text, 0, 0, item.noPrefix, true);
            int x = r.left + (r.right - r.left - extent.right) / 2;
            int y = r.top + (r.bottom - r.top - extent.bottom) / 2;
            Label(dc, item.text, x, y, item.noPrefix, false);
            if (focused) {
                FocusFrame(dc, RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
            }
            break;
        }
        case DialogControl::Kind::CheckBox: {
            int box = 13;
            // The box keeps its 13 pixels whatever the control's height, and is centred: a control
            // 20 high puts it 3 pixels down.
            int top = r.top + (r.bottom - r.top - box) / 2;
            RECT square{r.left, top, r.left + box, top + box};
            dc.FillSolidRect(&square, RGB(255, 255, 255));
            Frame(dc, square, index == m_pressed ? kDefault : RGB(51, 51, 51), 1);
            if (control.checked) {
                // A tick made of two strokes.
                for (int i = 0; i < 3; ++i) {
                    // The short stroke goes down to the right through columns 3 to 5 of the box,
                    // two pixels high in each column.
                    RECT a{square.left + 3 + i, top + 6 + i, square.left + 4 + i, top + 8 + i};
                    dc.FillSolidRect(&a, kText);
                }
                for (int i = 0; i < 5; ++i) {
                    // The long stroke continues from column 6 up to column 10, so the tick stays
                    // clear of the one-pixel frame.
                    RECT b{square.left + 6 + i, top + 7 - i, square.left + 7 + i, top + 9 - i};
                    dc.FillSolidRect(&b, kText);
                }
            }
            RECT extent = Label(dc, item.text, 0, 0, item.noPrefix, true);
            int y = r.top + (r.bottom - r.top - extent.bottom) / 2;
            // The rectangle returned here is where the text really lies, so the focus frame
            // surrounds the label and not the box.
            RECT text = Label(dc, item.text, r.left + box + 4, y, item.noPrefix, false);
            if (focused) {
                FocusFrame(dc, RECT{text.left - 1, text.top, text.right + 1, text.bottom});
            }
            break;
        }
    }
}
