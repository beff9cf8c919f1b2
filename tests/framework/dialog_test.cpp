/*
 * Runs modal dialogs and message boxes for real and steers them from inside their own message
 * loops. DoModal and MessageBoxA block the test, so a timer started beforehand does the work:
 * SettingsDialog runs a script given by the test, and MessageBoxCloser looks for the box and
 * closes it. Results are then read from the return value and from what the script or closer
 * stored.
 */
#include "framework/dialog.h"
#include "framework/message_box.h"
#include "tests/framework/x11_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string ScreenshotPath(const char* name)
{
    return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

// The test template's settings dialog with its two check boxes; `script`
// runs once the dialog is up.
class SettingsDialog : public CDialog {
public:
    SettingsDialog() : CDialog(930) {}
    int m_bStretch = 0;
    int m_bUseHWAcc = 0;
    int startStretch = 1;
    int startHardware = 0;
    std::function<void(SettingsDialog&)> script;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, 1004, m_bStretch);
        DDX_Check(pDX, 1005, m_bUseHWAcc);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_bStretch = startStretch;
        m_bUseHWAcc = startHardware;
        // FALSE moves the fields into the controls, so it has to follow the two assignments above.
        UpdateData(FALSE);
        // The delay lets the modal loop start before the script looks at the dialog or posts to
        // it.
        SetTimer(1, 40, nullptr);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override
    {
        // Stopped before the script runs, which makes each timer fire once and lets the script set
        // a new one that survives.
        KillTimer(id);
        if (script) {
            script(*this);
        }
    }
};

// Client point at the middle of a control, on the screen.
POINT ScreenPointOf(const CDialog& dialog, int id)
{
    RECT control{};
    dialog.GetDlgItemRect(id, &control);
    RECT window;
    dialog.GetWindowRect(&window);
    // The point is 6 pixels in from the control's left edge and halfway down it: a control from 20
    // to 30 in a window at top 100 gives y = 125.
    return POINT{window.left + control.left + 6, window.top + (control.top + control.bottom) / 2};
}

TEST(Dialog, ShowsItsControlsAndEnterConfirmsTheExchangedState)
{
    SKIP_WITHOUT_DISPLAY();
    SettingsDialog dialog;
    bool shot = false;
    // 99 is neither BST_CHECKED nor BST_UNCHECKED, so a script that never ran fails the checks
    // below.
    UINT stretchShown = 99;
    UINT hardwareShown = 99;
    dialog.script = [&](SettingsDialog& d) {
        stretchShown = d.IsDlgButtonChecked(1004);
        hardwareShown = d.IsDlgButtonChecked(1005);
        shot = testx::SaveScreenshot(d.m_hWnd, ScreenshotPath("dialog").c_str());
        // Posted, so the key is handled after the script has returned to the message loop.
        d.PostMessage(WM_KEYDOWN, VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(shot);
    // Fields to controls: the start values show in the boxes.
    EXPECT_EQ(stretchShown, BST_CHECKED);
    EXPECT_EQ(hardwareShown, BST_UNCHECKED);
    EXPECT_EQ(dialog.m_bStretch, 1);
    EXPECT_EQ(dialog.m_bUseHWAcc, 0);
}

TEST(Dialog, CheckBoxClicksChangeTheFieldsOnOk)
{
    SKIP_WITHOUT_DISPLAY();
    SettingsDialog dialog;
    int phase = 0;
    dialog.script = [&](SettingsDialog& d) {
        // The first tick sends the clicks; later ticks only look for their effect.
        if (phase++ == 0) {
            // A real click on one box, a framework-dispatched click on the other,
            // then confirm at the next tick.
            POINT p = ScreenPointOf(d, 1005);
            testx::ClickOnTop(d.m_hWnd, p.x, p.y, 1);
            RECT stretch{};
            d.GetDlgItemRect(1004, &stretch);
            LPARAM at = MAKELPARAM(stretch.left + 4, (stretch.top + stretch.bottom) / 2);
            d.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            d.PostMessage(WM_LBUTTONUP, 0, at);
            d.SetTimer(2, 40, nullptr);
            return;
        }
        if (d.IsDlgButtonChecked(1005) == BST_CHECKED) {
            // The real click travels through the X server, so OK is sent only once its box shows
            // as checked.
            d.PostMessage(WM_COMMAND, IDOK);
        } else {
            d.SetTimer(2, 40, nullptr);  // the real click is still on its way
        }
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Each box was clicked once, so both fields end up opposite to their start values of 1 and 0.
    EXPECT_EQ(dialog.m_bStretch, 0);
    EXPECT_EQ(dialog.m_bUseHWAcc, 1);
}

struct CancelCase {
    const char* name;
    std::function<void(CDialog&)> cancel;
};

class DialogCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(DialogCancel, LeavesTheFieldsAlone)
{
    SKIP_WITHOUT_DISPLAY();
    SettingsDialog dialog;
    dialog.startStretch = 1;
    dialog.script = [](SettingsDialog& d) {
        // Makes the control differ from its field, so a cancel that copied the controls back would
        // turn m_bStretch into 0.
        d.CheckDlgButton(1004, BST_UNCHECKED);
        GetParam().cancel(d);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_bStretch, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogCancel,
                         testing::Values(CancelCase{"Escape", [](CDialog& d) { d.PostMessage(WM_KEYDOWN, VK_ESCAPE); }},
                                         CancelCase{"CloseBox", [](CDialog& d) { testx::SendCloseRequest(d.m_hWnd); }}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST(Dialog, MissingTemplateCannotBeShown)
{
    SKIP_WITHOUT_DISPLAY();
    CDialog dialog(4711);
    // -1 tells a dialog that could not be shown from one closed with IDOK or IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), -1);
}

// Closes the message box that has the focus once it is up, after a screenshot.
class MessageBoxCloser : public CWnd {
public:
    MessageBoxCloser(const char* name, std::function<void(CWnd&)> close) : m_name(name), m_close(std::move(close))
    {
        // The window is never made visible; it exists to own the timer, which fires while the
        // message box runs its loop.
        CreateEx(0, nullptr, "", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0);
        SetTimer(1, 40, nullptr);
    }
    bool shot = false;
    COLORREF signColour = 0;

protected:
    void OnTimer(UINT_PTR) override
    {
        CWnd* box = CWnd::GetFocus();
        // The timer keeps running until another visible window has the focus, so a box that is
        // slow to appear is tried again at the next tick.
        if (!box || box == this || !box->IsWindowVisible()) {
            return;
        }
        KillTimer(1);
        shot = testx::SaveScreenshot(box->m_hWnd, ScreenshotPath(m_name).c_str());
        signColour = testx::ServerPixel(box->m_hWnd, 12 + 16, 12 + 24);
        m_close(*box);
    }

private:
    const char* m_name;
    std::function<void(CWnd&)> m_close;
};

TEST(MessageBox, ShowsTextAndWarningSignAndEnterClosesIt)
{
    SKIP_WITHOUT_DISPLAY();
    // Has to exist before MessageBoxA is called, since that call returns only after the box is
    // closed.
    MessageBoxCloser closer("message_box", [](CWnd& box) { box.PostMessage(WM_KEYDOWN, VK_RETURN); });
    EXPECT_EQ(MessageBoxA(0, "File format error.", "Tessavin", MB_ICONWARNING), IDOK);
    EXPECT_TRUE(closer.shot);
    EXPECT_EQ(closer.signColour, RGB(252, 209, 22));
}

TEST(MessageBox, EscapeAndTheCloseBoxCloseIt)
{
    SKIP_WITHOUT_DISPLAY();
    MessageBoxCloser escape("message_box_plain", [](CWnd& box) { box.PostMessage(WM_KEYDOWN, VK_ESCAPE); });
    EXPECT_EQ(MessageBoxA(0, "Sorry.", "Test", MB_OK), IDOK);
    // The first closer is still alive here, but it stopped its timer when it found its box, so it
    // leaves this one alone.
    MessageBoxCloser closeBox("message_box_two_lines", [](CWnd& box) { testx::SendCloseRequest(box.m_hWnd); });
    EXPECT_EQ(MessageBoxA(0, "Two\nlines", "Test", MB_ICONWARNING), IDOK);
}

}  // namespace
