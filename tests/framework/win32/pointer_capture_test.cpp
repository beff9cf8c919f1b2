#include "framework/wnd.h"
#include "tests/framework/win32/win32_test_support.h"
#include "tests/support/run_until.h"

#include <gtest/gtest.h>

namespace {

// A pressed window keeps the pointer until the button is up, as X gives the
// pressed window the release wherever it happens: a drag on the panel's
// slider ends even when the button comes up outside the window.
class PressedWnd : public CWnd {
public:
    int releases = 0;

protected:
    void OnLButtonUp(UINT, CPoint) override { ++releases; }
};

TEST(Win32Window, APressedWindowHoldsThePointerUntilItsButtonIsUp)
{
    PressedWnd pressed;
    ASSERT_TRUE(pressed.CreateEx(0, nullptr, "pressed", WS_POPUP | WS_VISIBLE, RECT{20, 20, 120, 80}, nullptr, 0));
    const uintptr_t window = pressed.m_hWnd;

    testwin::SendLeftButton(window, true, 10, 10);
    EXPECT_EQ(testwin::PointerHolder(), window);
    testwin::SendLeftButton(window, false, -30, 200);
    EXPECT_EQ(testwin::PointerHolder(), 0u);
    ASSERT_TRUE(RunUntil([&] { return pressed.releases == 1; }));
}

TEST(Win32Window, APressLeavesThePointerToTheWindowThatGrabbedIt)
{
    PressedWnd grabbing;
    PressedWnd pressed;
    ASSERT_TRUE(grabbing.CreateEx(0, nullptr, "grabbing", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    ASSERT_TRUE(pressed.CreateEx(0, nullptr, "pressed", WS_POPUP | WS_VISIBLE, RECT{60, 0, 110, 50}, nullptr, 0));
    testwin::HoldPointer(grabbing.m_hWnd);

    testwin::SendLeftButton(pressed.m_hWnd, true, 5, 5);
    EXPECT_EQ(testwin::PointerHolder(), grabbing.m_hWnd);
    testwin::SendLeftButton(pressed.m_hWnd, false, 5, 5);
    EXPECT_EQ(testwin::PointerHolder(), grabbing.m_hWnd);
    testwin::LetPointerGo();
}

}  // namespace
