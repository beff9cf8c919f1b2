/*
 * Drives the settings dialog with real mouse and keyboard input and checks what ends up in the
 * settings file. Each test prepares the file, or leaves it absent, and passes a list of steps to
 * Run, which reads the settings, shows the dialog modally and writes them back. A timer inside the
 * dialog plays one step per tick, so the last step has to close it or Run doesn't return.
 */
#include "saver/dlg_setup.h"

#include "framework/app.h"
#include "saver/saver_settings.h"
#include "tests/framework/x11_test_support.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

#include "tests/support/settings_file_test.h"

namespace {

// Both numbers must equal the ids the dialog gives its check boxes, since clicks and state queries
// find the controls by them.
constexpr int IDC_STRETCH = 1004;
constexpr int IDC_USE_HW_ACC = 1005;

// The dialog with a script of real input: one step every tick once it is up.
class ScriptedSetup : public CDlgSetup {
public:
    using Step = std::function<void(ScriptedSetup&)>;
    ScriptedSetup(SaverSettings& settings, std::vector<Step> steps) : CDlgSetup(settings), m_steps(std::move(steps)) {}

    // 99 is no check state, so if the first tick never read the boxes the comparisons with
    // BST_CHECKED or BST_UNCHECKED fail.
    UINT stretchShown = 99;
    UINT hardwareShown = 99;

    // A real click on the middle of a control's left part.
    void ClickOn(int id)
    {
        RECT control{};
        GetDlgItemRect(id, &control);
        RECT window{};
        GetWindowRect(&window);
        // The control's rectangle is taken as relative to the window. With the window at (100, 50)
        // and a control at left 10, top 20, bottom 40, the click lands at (116, 80).
        testx::ClickOnTop(m_hWnd, window.left + control.left + 6, window.top + (control.top + control.bottom) / 2, 1);
    }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgSetup::OnInitDialog();
        // Started after the base class has set the dialog up, so no step can meet unfinished
        // controls.
        SetTimer(1, 150, nullptr);
        return result;
    }
    void OnTimer(UINT_PTR) override
    {
        // The states are read before the first step can change them. If the window isn't viewable,
        // the assertion leaves only this handler, and m_next stays 0 for the next tick.
        if (m_next == 0) {
            ASSERT_TRUE(testx::WaitViewable(m_hWnd));
            stretchShown = IsDlgButtonChecked(IDC_STRETCH);
            hardwareShown = IsDlgButtonChecked(IDC_USE_HW_ACC);
            testx::SaveScreenshot(m_hWnd, SCREENSHOT_DIR "/saver_settings.png");
        }
        if (m_next < m_steps.size()) {
            // The index moves on before the step runs, so a tick arriving while a step is still
            // busy would not repeat it.
            m_steps[m_next++](*this);
        }
    }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

// The settings are read, edited in the dialog and written back, as the
// screen saver does at start-up and shut-down.
class SetupDialog : public SettingsFileTest {
protected:
    SetupDialog() : SettingsFileTest(kSaverTitle) {}

    // Returns the dialog's result; the boxes' first states land in `shown`.
    intptr_t Run(std::vector<ScriptedSetup::Step> steps, UINT* stretchShown, UINT* hardwareShown)
    {
        SaverSettings settings = ReadSaverSettings(m_app);
        ScriptedSetup dialog(settings, std::move(steps));
        const intptr_t result = dialog.DoModal();
        // Written whatever the dialog returned; cancelling is expected to leave the values alone,
        // not to prevent the write.
        WriteSaverSettings(m_app, settings);
        *stretchShown = dialog.stretchShown;
        *hardwareShown = dialog.hardwareShown;
        return result;
    }
};

void ClickStretch(ScriptedSetup& d)
{
    d.ClickOn(IDC_STRETCH);
}
void ClickHardware(ScriptedSetup& d)
{
    d.ClickOn(IDC_USE_HW_ACC);
}
void PressEscape(ScriptedSetup& d)
{
    testx::PressKeysOnTop(d.m_hWnd, {"Escape"});
}
void PressCloseBox(ScriptedSetup& d)
{
    testx::SendCloseRequest(d.m_hWnd);
}
void PressEnter(ScriptedSetup& d)
{
    testx::PressKeysOnTop(d.m_hWnd, {"Return"});
}
void ClickOk(ScriptedSetup& d)
{
    d.ClickOn(IDOK);
}

TEST_F(SetupDialog, CancellingWritesTheUnchangedValues)
{
    SKIP_WITHOUT_DISPLAY();
    for (auto cancel : {PressEscape, PressCloseBox}) {
        // Rewritten for each way of cancelling, because the round before has already turned
        // UseHWAcc=7 into 1.
        WriteFile("[Options]\nStretch=7\nUseHWAcc=7\n");
        UINT stretch = 0;
        UINT hardware = 0;
        EXPECT_EQ(Run({ClickStretch, ClickHardware, cancel}, &stretch, &hardware), IDCANCEL);
        EXPECT_EQ(stretch, BST_CHECKED);
        EXPECT_EQ(hardware, BST_CHECKED);
        // Both boxes were clicked before cancelling, yet no 0 is stored. Stretch keeps its 7,
        // while UseHWAcc comes back as 1 even without a confirmation.
        EXPECT_EQ(ReadFile(), "[Options]\nStretch=7\nUseHWAcc=1\n");
    }
}

TEST_F(SetupDialog, ConfirmingWithBothBoxesClearedStoresZeros)
{
    SKIP_WITHOUT_DISPLAY();
    WriteFile("[Options]\nStretch=1\nUseHWAcc=1\n");
    UINT stretch = 0;
    UINT hardware = 0;
    EXPECT_EQ(Run({ClickStretch, ClickHardware, PressEnter}, &stretch, &hardware), IDOK);
    EXPECT_EQ(stretch, BST_CHECKED);
    EXPECT_EQ(hardware, BST_CHECKED);
    EXPECT_EQ(ReadFile(), "[Options]\nStretch=0\nUseHWAcc=0\n");
}

TEST_F(SetupDialog, WithoutSettingsStretchIsCheckedAndOkStoresTheDefaults)
{
    SKIP_WITHOUT_DISPLAY();
    UINT stretch = 0;
    UINT hardware = 0;
    // No file is written first, so the states shown are the defaults, and confirming them
    // untouched creates the file.
    EXPECT_EQ(Run({ClickOk}, &stretch, &hardware), IDOK);
    EXPECT_EQ(stretch, BST_CHECKED);
    EXPECT_EQ(hardware, BST_UNCHECKED);
    EXPECT_EQ(ReadFile(), "[Options]\nStretch=1\nUseHWAcc=0\n");
}

TEST_F(SetupDialog, ConfirmingAStretchOfSevenStoresTheBoxState)
{
    SKIP_WITHOUT_DISPLAY();
    WriteFile("[Options]\nStretch=7\nUseHWAcc=0\n");
    UINT stretch = 0;
    UINT hardware = 0;
    // The stretch box isn't clicked, but confirming stores its checked state, turning 7 into 1,
    // where cancelling would keep the 7.
    EXPECT_EQ(Run({ClickHardware, PressEnter}, &stretch, &hardware), IDOK);
    EXPECT_EQ(ReadFile(), "[Options]\nStretch=1\nUseHWAcc=1\n");
}

}  // namespace
