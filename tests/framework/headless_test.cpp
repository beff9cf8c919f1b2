/*
 * Covers the framework's behaviour when DISPLAY is unset, which the fixture ensures before each
 * test. Calls that need a screen must return their failure values instead of stopping the program.
 */
#include "framework/dc.h"
#include "framework/dialog.h"
#include "framework/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Without a display nothing crashes: windows are refused, the message box
// speaks on standard error.
class NoDisplay : public testing::Test {
protected:
    void SetUp() override { unsetenv("DISPLAY"); }
};

TEST_F(NoDisplay, WindowsAreRefused)
{
    CWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "x", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    EXPECT_EQ(wnd.SetTimer(1, 32, nullptr), 0u);
    EXPECT_EQ(CWnd::FromHandle(HWND(0x400001)), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    CDialog dialog(930);
    // The same result as for a missing template, here with template 930.
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(NoDisplay, MessageBoxGoesToStandardError)
{
    // Capturing has to begin before the call, because the text is written during it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(0, "File format error.", "Tessavin", MB_ICONWARNING), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tessavin: File format error.\n");
}

}  // namespace
