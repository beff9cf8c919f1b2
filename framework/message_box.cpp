/*
 * Builds a dialog template in memory and runs it modally. The text is measured first, and its size
 * fixes the box, which holds the optional warning sign, the text and a centred OK button. When
 * there is no screen, or the dialog cannot run, the message goes to standard error, and the caller
 * gets IDOK either way.
 */
#include "framework/message_box.h"

#include "framework/dc.h"
#include "framework/dialog.h"
#include "framework/messages.h"
#include "framework/native/native_window.h"
#include "framework/native_conversions.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kMargin = 12;
constexpr int kIcon = 32;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

}  // namespace

int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType)
{
    std::string text = lpText ? lpText : "";
    std::string caption = lpCaption ? lpCaption : "Error";
    int screenX = 0;
    int screenY = 0;
    if (!native::GetScreenSize(&screenX, &screenY)) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return IDOK;
    }

    DialogTemplate t;
    t.caption = caption;
    t.pointSize = 9;
    t.face = "sans-serif";
    t.inPixels = true;

    // Measure the text in the dialog's font to size the box around it.
    LOGFONTA lf;
    // A negative height asks for the character height in pixels; 12 matches the template's 9
    // points at 96 dots per inch.
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    CFont font;
    RECT extent{0, 0, 0, 0};
    // Without a font the extent stays zero, and the box still has room for its button.
    if (font.CreateFontIndirect(&lf)) {
        // The DC is declared inside this block, so it is gone before the font it has selected is
        // deleted.
        CDC measure;
        measure.CreateCompatibleDC(nullptr);
        measure.SelectObject(HFONT(font));
        measure.DrawText(text.c_str(), -1, &extent, DT_CALCRECT | DT_NOPREFIX);
    }
    bool warning = (uType & MB_ICONMASK) == MB_ICONWARNING;
    int textLeft = kMargin + (warning ? kIcon + kMargin : 0);
    int contentHeight = std::max<int>(extent.bottom, warning ? kIcon : 0);
    // With a sign and text 200 wide, textLeft is 56 and the width 56 + 200 + 12 = 268; short text
    // falls back to 112, the button and its margins.
    t.cx = std::max<int>(textLeft + extent.right + kMargin, kButtonWidth + 2 * kMargin);
    t.cy = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;

    if (warning) {
        DialogControl sign;
        sign.kind = DialogControl::Kind::StaticIcon;
        sign.icon = kWarningIcon;
        sign.rect = RECT{kMargin, kMargin, kMargin + kIcon, kMargin + kIcon};
        t.controls.push_back(sign);
    }
    DialogControl message;
    message.kind = DialogControl::Kind::StaticText;
    message.text = text;
    message.noPrefix = true;
    // Centres the text beside a taller sign: text 16 high next to the 32-pixel sign starts at 12 +
    // 8 = 20.
    int textTop = kMargin + (contentHeight - int(extent.bottom)) / 2;
    message.rect = RECT{textLeft, textTop, textLeft + extent.right, textTop + extent.bottom};
    t.controls.push_back(message);
    DialogControl ok;
    ok.kind = DialogControl::Kind::PushButton;
    ok.id = IDOK;
    ok.text = "OK";
    ok.defaultButton = true;
    int buttonTop = t.cy - kMargin - kButtonHeight;
    int buttonLeft = (t.cx - kButtonWidth) / 2;
    ok.rect = RECT{buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
    t.controls.push_back(ok);

    CDialog box(t, CWnd::FromHandle(hWnd));
    if (box.DoModal() == -1) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    return IDOK;
}
